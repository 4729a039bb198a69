// Where the maker's products are installed (TvcDir32.DLL, and TVCDIRS.DLL under upper-case names).
// Every `output` is a buffer of MAX_PATH bytes. A directory is answered with its length; 0 means that there is none,
// or that its path would not fit. Nothing is cached.
#pragma once

#include <windows.h>

extern "C" {

// <home>\zovi\<code>, or its preferred release such as <code>R3. The output is written only on success.
// The home comes from the file that WIN.INI names (the first two), from the registry, or from the caller.
int WINAPI TP_GetTarvicProductDir(const char* code, char* output);
int WINAPI TP_GetTarvic16ProductDir(const char* code, char* output);
int WINAPI TP_GetTarvic32ProductDir(const char* code, char* output);
int WINAPI TP_GetTarvicProductDirA(const char* home, const char* code, char* output);

// The home directory by way of WIN.INI, and by way of the registry.
BOOL WINAPI TP_FindTarvicHome16(char* output);
BOOL WINAPI TP_FindTarvicHome32(char* output);

// The directory of PVNWIN.EXE. The personal server's product directory is answered even when the program is nowhere.
int WINAPI TP_GetPersonalVantrelPath(char* output);

// The first directory of PVNPATH in <directory>\PVNWIN.INI that holds the program, else `directory` itself.
int WINAPI TP_GetRemotePersonalVantrelDir(const char* directory, char* output);

// The directory of the network layer's library; the output is empty when there is none.
int WINAPI TP_GetRdapiPath(char* output);

// Starts a hidden process: 0, or the system's error code. Not in TVCDIRS.
DWORD WINAPI SpawnPVNProcess(const char* commandLine);

// Dispatches the thread's messages until that process has ended; a WM_QUIT is held back until then. Not in TVCDIRS.
void WINAPI WaitForPVNShutdown();
}
