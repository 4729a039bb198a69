// Project files, and the script modules of projects and other objects.
#pragma once

#include "include/host.h"

// A name without an extension means a ".VNJ" file. One with a drive or directory is only tested, and the buffer stays
// as it is. A bare name is sought beside the application's file, in the current directory and along the context's
// project path; the buffer, of at least MAX_PATH characters, then receives the path.
BOOL FindProjectFile(char* path);

// The project of that file, which the run time keeps; null when the file is not found or does not load.
// isNew is cleared when the project was open already.
IComponent* HostOpenProjectFile(const char* fileName, BOOL* isNew);

// Starts the global module of the object's project, or of the application for a null object. It is made if need be.
BOOL ProjectInitGlobalModule(IComponent* object);

// Edits a module, or the module of any other object, which gets one if it has none.
BOOL CompEditModule(IComponent* object, ULONG_PTR argument);

// These succeed when the run time has no class of global modules.
BOOL HostGlobalModuleClassOp3(ULONG_PTR argument);
BOOL HostGlobalModuleClassOp7(ULONG_PTR argument);
