// The data objects library (VNSOURCE.DLL) as a whole: its application object and its resource library, VNSOURCR.
#pragma once

#include <string>

#include "framework/library_app.h"

class CDataRarizadApp : public CLibraryApp
{
public:
    using CLibraryApp::CLibraryApp;

    BOOL FindClass(TextOrId name) override;
};

CResourceLibrary& ResourceLibrary();
HINSTANCE ResourceLibraryHandle();

// A text of the resource library; empty when it has none of that number.
std::string ResourceText(UINT id);

// The body of every class's GetResourceHandle.
BOOL GetResourceLibraryHandle(HINSTANCE* instance);

// What GetCapabilities answers for every class of the library, before a class adds its own bits.
int CommonCapabilities(DWORD mask);

// The picture that all objects of a class share. It is loaded on first need, and the class object frees it.
class ClassBitmap
{
public:
    explicit ClassBitmap(UINT id) : m_id(id) {}

    BOOL Lend(HBITMAP* bitmap);
    void Free() { m_bitmap.Reset(); }

private:
    UINT m_id;
    OwnedBitmap m_bitmap;
};
