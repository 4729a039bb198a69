// A component's language library, which holds all that its users see: texts, dialogs, bitmaps, cursors and icons.
// Every loader answers null while no library is open, and for a resource that it does not hold.
#pragma once

#include <windows.h>

#include <string>

#include "support/handles.h"

class CResourceLibrary
{
public:
    CResourceLibrary() = default;
    explicit CResourceLibrary(const char* baseName) { Load(baseName); }

    // Opens the library that suits the user's country, in place of any that is open.
    BOOL Load(const char* baseName);
    BOOL Free();
    HINSTANCE Handle() const { return m_library.Get(); }

    // The text is valid until the next LoadString or LoadBitmapByText.
    const char* LoadString(UINT id);

    HCURSOR LoadCursor(UINT id) const;
    HICON LoadIcon(UINT id) const;

    // The caller owns every bitmap and palette.
    HBITMAP LoadBitmap(UINT id) const;

    // The bitmap whose name is the text of that string followed by "1".
    HBITMAP LoadBitmapByText(UINT id);

    // `palette` may be null; it receives null for a bitmap of more than 256 colours.
    HBITMAP LoadDIBitmap(UINT id, HPALETTE* palette) const;

    // A palette of the bitmap's colour table, whose length goes to `colours`; null and 0 above 8 bits per pixel.
    static HPALETTE CreateDIBPalette(const BITMAPINFO* info, int* colours);

private:
    OwnedModule m_library;
    std::string m_text;
};
