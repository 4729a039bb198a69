// The exports that draw on the caller's device context. They need no toolbar.
#include "include/vnbars.h"
#include "support/text.h"
#include "toolbar/faces.h"
#include "toolbar/library.h"

using namespace bars;

// A button face is drawn, or a rectangle faded, by the shared FacePainter on a context the caller
// supplies. This shorter form passes the image's own size as the drawn size and no bitmap bits.
BOOL WINAPI TBDRAWBUTTON(HDC context, const RECT* rect, HBITMAP bitmap, DWORD imageHeightAndWidth, int image,
                         WORD style, const char* text, HFONT font)
{
    return TBDRAWBUTTONEX(context, rect, bitmap, imageHeightAndWidth, image, SignedHigh(imageHeightAndWidth),
                          SignedLow(imageHeightAndWidth), nullptr, nullptr, style, text, font);
}

BOOL WINAPI TBDRAWBUTTONEX(HDC context, const RECT* rect, HBITMAP bitmap, DWORD imageHeightAndWidth, int image,
                           int drawnWidth, int drawnHeight, const void* bits, const BITMAPINFO* info, WORD style,
                           const char* text, HFONT font)
{
    // The focus bit is removed before the style is mapped to a face, then added back as FACE_FOCUS
    // only if there is text. A style that maps to 0 draws nothing.
    WORD code = FaceOfStyle(style & ~TBCS_FOCUS);
    if (!code || !rect)
        return FALSE;
    if ((style & TBCS_FOCUS) && text)
        code |= FACE_FOCUS;
    // The high word is the width and the low word the height: 0x00100012 means 16 wide and 18
    // high.
    const SIZE size{SignedHigh(imageHeightAndWidth), SignedLow(imageHeightAndWidth)};
    // Bits cannot be read without their header, so they are dropped when info is null.
    const FaceImage picture{bitmap, size, image, {drawnWidth, drawnHeight}, info ? bits : nullptr, info};
    return Guarded([&] {
        return Share<FacePainter>()->Draw(context, *rect, {code, picture, std::string(TextOrEmpty(text)), font});
    });
}

void WINAPI TBFADERECT(HDC context, const RECT* rect)
{
    if (rect)
        Guarded([=] { Share<FacePainter>()->Fade(context, *rect); });
}
