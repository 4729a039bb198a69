// The cube library (VNPRISM.DLL) as a whole: its application object and its resource library, VNPRISMR, which is
// open from the first attachment to the last.
#pragma once

#include <string>

#include "framework/library_app.h"

class CCubeApp : public CLibraryApp
{
public:
    using CLibraryApp::CLibraryApp;

    BOOL FindClass(TextOrId name) override;
};

CResourceLibrary& CubeResources();

// A text of the resource library; empty when it has none of that number.
std::string CubeText(UINT id);

// The body of every class's GetResourceHandle.
BOOL GetCubeResourceHandle(HINSTANCE* instance);
