// Button faces: their codes, and the one routine that draws them for bars, the customizer and outside callers.
#pragma once

#include "toolbar/drawing.h"

namespace bars
{
constexpr WORD FACE_PUSHED = 0x02;
constexpr WORD FACE_FADED = 0x04;
constexpr WORD FACE_DITHERED = 0x08;
constexpr WORD FACE_DITHER_OVER_IMAGE = 0x10;
constexpr WORD FACE_FOCUS = 0x20;

constexpr WORD FACE_UP = 1;
constexpr WORD FACE_DOWN = 3;
constexpr WORD FACE_DISABLED = 4;
constexpr WORD FACE_MIXED = 9;
constexpr WORD FACE_CHECKED = 11;
constexpr WORD FACE_CHECKED_DISABLED = 14;

// Between one TBCS_ value and its face; 0 where there is none.
WORD FaceOfStyle(WORD style);
WORD StyleOfFace(WORD face);

// One of a strip of images that stand side by side.
struct FaceImage
{
    HBITMAP bitmap = nullptr;
    SIZE size{};
    int index = -1;
    SIZE drawnSize = size;
    const void* bits = nullptr; // with `info`, in place of the bitmap
    const BITMAPINFO* info = nullptr;
};

struct Face
{
    WORD code = FACE_UP;
    FaceImage image;
    std::string text;
    HFONT font = nullptr; // null: the button text font
};

// Holds the drawing resources. Get it with Share.
class FacePainter
{
public:
    FacePainter();

    bool Draw(HDC context, const RECT& rect, const Face& face) const;
    void Fade(HDC context, const RECT& rect) const;

private:
    void CopyImage(HDC context, POINT corner, const FaceImage& image) const;
    void MaskImage(HDC mask, POINT corner, const Face& face) const;
    void Dither(HDC context, const RECT& inside, HDC mask, POINT imageCorner, const Face& face) const;

    OwnedDC m_source;
    OwnedBrush m_ditherBrush;
    OwnedBrush m_fadeBrush;
    OwnedFont m_font;
};
} // namespace bars
