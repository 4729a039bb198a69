#include "framework/resource_library.h"

#include "standins/vnlocale/vnlocale.h"

namespace
{
constexpr int MAX_TEXT_SIZE = 1024;
constexpr int MAX_PALETTE_BITS = 8;
constexpr WORD PALETTE_VERSION = 0x300;

// A LOGPALETTE with room for the longest colour table.
struct FullLogPalette
{
    WORD version;
    WORD count;
    PALETTEENTRY entries[1 << MAX_PALETTE_BITS];
};

int CountColours(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > MAX_PALETTE_BITS)
        return 0;
    const DWORD possible = 1u << header.biBitCount;
    const bool shortTable = header.biClrUsed != 0 && header.biClrUsed < possible;
    return static_cast<int>(shortTable ? header.biClrUsed : possible);
}

const RGBQUAD* ColourTable(const BITMAPINFO* info)
{
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
}
} // namespace

BOOL CResourceLibrary::Load(const char* baseName)
{
    m_library.Reset(INTGetLibHandle(baseName));
    return Handle() != nullptr;
}

BOOL CResourceLibrary::Free()
{
    m_library.Reset();
    return TRUE;
}

const char* CResourceLibrary::LoadString(UINT id)
{
    char text[MAX_TEXT_SIZE];
    if (!m_library || ::LoadStringA(Handle(), id, text, MAX_TEXT_SIZE) <= 0)
        return nullptr;
    m_text = text;
    return m_text.c_str();
}

HCURSOR CResourceLibrary::LoadCursor(UINT id) const
{
    return m_library ? ::LoadCursorA(Handle(), MAKEINTRESOURCEA(id)) : nullptr;
}

HICON CResourceLibrary::LoadIcon(UINT id) const
{
    return m_library ? ::LoadIconA(Handle(), MAKEINTRESOURCEA(id)) : nullptr;
}

HBITMAP CResourceLibrary::LoadBitmap(UINT id) const
{
    return m_library ? ::LoadBitmapA(Handle(), MAKEINTRESOURCEA(id)) : nullptr;
}

HBITMAP CResourceLibrary::LoadBitmapByText(UINT id)
{
    if (!LoadString(id))
        return nullptr;
    m_text += '1';
    return ::LoadBitmapA(Handle(), m_text.c_str());
}

HBITMAP CResourceLibrary::LoadDIBitmap(UINT id, HPALETTE* palette) const
{
    if (palette)
        *palette = nullptr;
    const HRSRC resource = m_library ? FindResourceA(Handle(), MAKEINTRESOURCEA(id), RT_BITMAP) : nullptr;
    if (!resource)
        return nullptr;

    const auto* info = static_cast<const BITMAPINFO*>(LockResource(LoadResource(Handle(), resource)));
    const ClientDC screen(nullptr);
    if (!info || !screen.Get())
        return nullptr;

    int colours = 0;
    OwnedPalette ownPalette(CreateDIBPalette(info, &colours));
    const HPALETTE previous = ownPalette ? SelectPalette(screen.Get(), ownPalette.Get(), FALSE) : nullptr;
    const ScopeExit deselect([&] {
        if (previous)
            SelectPalette(screen.Get(), previous, FALSE);
    });
    if (ownPalette)
        RealizePalette(screen.Get());

    const void* bits = ColourTable(info) + colours;
    const HBITMAP bitmap = CreateDIBitmap(screen.Get(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    if (palette)
        *palette = ownPalette.Detach();
    return bitmap;
}

HPALETTE CResourceLibrary::CreateDIBPalette(const BITMAPINFO* info, int* colours)
{
    *colours = CountColours(info->bmiHeader);
    if (*colours == 0)
        return nullptr;

    FullLogPalette palette{PALETTE_VERSION, static_cast<WORD>(*colours), {}};
    const RGBQUAD* table = ColourTable(info);
    for (int i = 0; i < *colours; ++i)
        palette.entries[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}
