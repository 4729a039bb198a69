#include "toolbar/faces.h"

#include <algorithm>

#include "include/vnbars.h"
#include "standins/vnlocale/vnlocale.h"
#include "toolbar/library.h"
#include "toolbar/resource.h"

namespace bars
{
namespace
{
constexpr int TEXT_FONT_HEIGHT = -10;
constexpr DWORD PATTERN_THROUGH_MASK = 0x00E20746;
constexpr DWORD PATTERN_OR = 0x00FA0089;

constexpr struct
{
    WORD style;
    WORD face;
} FACES[] = {{TBCS_UP, FACE_UP},
             {TBCS_DOWN, FACE_DOWN},
             {TBCS_CHECKED, FACE_CHECKED},
             {TBCS_MIXED, FACE_MIXED},
             {TBCS_CHECKEDDISABLED, FACE_CHECKED_DISABLED},
             {TBCS_DISABLED, FACE_DISABLED}};

OwnedBrush MakeDitherBrush()
{
    constexpr int SIDE = 8;
    constexpr DWORD EVEN_ROW = 0x5555AAAA;
    constexpr DWORD ODD_ROW = 0xAAAA5555;
    struct
    {
        BITMAPINFOHEADER header{sizeof header, SIDE, SIDE, 1, 1};
        COLORREF greys[2]{LIGHT_GREY, WHITE};
        DWORD rows[SIDE]{EVEN_ROW, ODD_ROW, EVEN_ROW, ODD_ROW, EVEN_ROW, ODD_ROW, EVEN_ROW, ODD_ROW};
    } pattern;
    return OwnedBrush(CreateDIBPatternBrushPt(&pattern, DIB_RGB_COLORS));
}

bool HasImage(const Face& face)
{
    return (face.image.bitmap || face.image.bits) && face.image.index >= 0;
}

void DrawBody(HDC context, const RECT& rect, bool pushed)
{
    const LONG corner = g_systemHas3dLook ? 0 : 1;
    HorizontalLine(context, rect.left + corner, rect.right - corner, rect.top, BLACK);
    HorizontalLine(context, rect.left + corner, rect.right - corner, rect.bottom - 1, BLACK);
    VerticalLine(context, rect.left, rect.top + 1, rect.bottom - 1, BLACK);
    VerticalLine(context, rect.right - 1, rect.top + 1, rect.bottom - 1, BLACK);

    const RECT inside = Inset(rect, 1, 1);
    Fill(context, inside, LIGHT_GREY);
    if (pushed)
    {
        HorizontalLine(context, inside.left, inside.right, inside.top, DARK_GREY);
        VerticalLine(context, inside.left, inside.top, inside.bottom, DARK_GREY);
        return;
    }
    Bevel(context, inside, WHITE, DARK_GREY);
    Bevel(context, Inset(inside, 1, 1), LIGHT_GREY, DARK_GREY);
}

void DrawFaceText(HDC context, RECT area, const Face& face, int textHeight)
{
    if (HasImage(face))
        area.top = area.bottom - textHeight * 3 / 2 - 2;
    if (face.code & FACE_PUSHED)
    {
        area.left += 2;
        area.top += 2;
    }
    RECT extent{};
    DrawTextA(context, face.text.c_str(), -1, &extent, DT_SINGLELINE | DT_CALCRECT);
    const LONG spare = std::max(0L, Width(area) - Width(extent));

    SetTextColor(context, BLACK);
    SetBkMode(context, TRANSPARENT);
    DrawTextA(context, face.text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | (spare ? DT_CENTER : DT_LEFT));
    if (face.code & FACE_FOCUS)
    {
        const POINT corner{area.left + spare / 2, area.top + (Height(area) - Height(extent)) / 2};
        const RECT focus = Inset(RectAt(corner, {Width(area) - spare, Height(extent)}), -2, -1);
        DrawFocusRect(context, &focus);
    }
}

bool IsHardCopy(HDC context)
{
    const int technology = GetDeviceCaps(context, TECHNOLOGY);
    return technology == DT_RASPRINTER || technology == DT_RASCAMERA;
}
} // namespace

WORD FaceOfStyle(WORD style)
{
    const auto* entry = std::ranges::find_if(FACES, [style](const auto& known) { return known.style == style; });
    return entry == std::end(FACES) ? 0 : entry->face;
}

WORD StyleOfFace(WORD face)
{
    const auto* entry = std::ranges::find_if(FACES, [face](const auto& known) { return known.face == face; });
    return entry == std::end(FACES) ? 0 : entry->style;
}

FacePainter::FacePainter()
    : m_source(CreateCompatibleDC(nullptr)), m_ditherBrush(MakeDitherBrush()), m_fadeBrush(LoadPatternBrush(IDB_FADE)),
      m_font(MakeFont(INTFONT_CONTROL, TEXT_FONT_HEIGHT))
{
}

bool FacePainter::Draw(HDC context, const RECT& rect, const Face& face) const
{
    const RECT inside = Inset(rect, 1, 1);
    const Canvas mask(OwnedBitmap(CreateBitmap(Width(inside), Height(inside), 1, 1, nullptr)));
    if (!context || !mask)
        return false;

    const SavedDC saved(context);
    const HFONT font = face.font ? face.font : m_font.Get();
    const int textHeight = face.text.empty() ? 0 : MetricsOf(font).tmHeight;
    const bool pushed = face.code & FACE_PUSHED;
    DrawBody(context, rect, pushed);

    const SIZE drawn = face.image.drawnSize;
    const POINT corner{(Width(inside) - drawn.cx) / 2 + pushed,
                       (Height(inside) - textHeight - drawn.cy) / 2 - 1 + pushed};
    if (HasImage(face))
        CopyImage(context, {inside.left + corner.x, inside.top + corner.y}, face.image);
    if (face.code & FACE_DITHERED)
        Dither(context, inside, mask.Get(), corner, face);
    if (!face.text.empty())
    {
        SelectObject(context, font);
        DrawFaceText(context, inside, face, textHeight);
    }
    if ((face.code & FACE_FADED) && !IsHardCopy(context))
        Fade(context, Inset(inside, 1, 1));
    return true;
}

void FacePainter::Fade(HDC context, const RECT& rect) const
{
    Pattern(context, rect, m_fadeBrush.Get(), PATTERN_OR);
}

void FacePainter::CopyImage(HDC context, POINT corner, const FaceImage& image) const
{
    const int start = image.index * image.size.cx;
    const auto [width, height] = image.drawnSize;
    if (image.bits)
    {
        StretchDIBits(context, corner.x, corner.y, width, height, start, 0, image.size.cx, image.size.cy, image.bits,
                      image.info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    const SelectedObject selected(m_source.Get(), image.bitmap);
    StretchBlt(context, corner.x, corner.y, width, height, m_source.Get(), start, 0, image.size.cx, image.size.cy,
               SRCCOPY);
}

// Copying to a monochrome bitmap turns the source's background colour white and all else black.
void FacePainter::MaskImage(HDC mask, POINT corner, const Face& face) const
{
    const Canvas image(face.image.drawnSize);
    CopyImage(image.Get(), {}, face.image);
    const RECT place = RectAt(corner, face.image.drawnSize);
    SetBkColor(image.Get(), LIGHT_GREY);
    Blit(mask, place, image.Get());
    if ((face.code & ~FACE_FOCUS) != FACE_MIXED)
    {
        SetBkColor(image.Get(), WHITE);
        Blit(mask, place, image.Get(), {}, SRCPAINT);
    }
}

void FacePainter::Dither(HDC context, const RECT& inside, HDC mask, POINT imageCorner, const Face& face) const
{
    const WORD code = face.code & ~FACE_FOCUS;
    PatBlt(mask, 0, 0, Width(inside), Height(inside), WHITENESS);
    if (HasImage(face) && !(code & FACE_DITHER_OVER_IMAGE))
        MaskImage(mask, imageCorner, face);
    if (code == FACE_CHECKED_DISABLED)
        Blit(mask, {1, 1, Width(inside), Height(inside)}, mask, {}, SRCAND);

    const LONG shadow = code == FACE_MIXED ? 2 : 0;
    const SelectedObject brush(context, m_ditherBrush.Get());
    SetTextColor(context, BLACK);
    SetBkColor(context, WHITE);
    Blit(context, {inside.left + 1, inside.top + 1, inside.right - shadow, inside.bottom - shadow}, mask, {1, 1},
         PATTERN_THROUGH_MASK);
}
} // namespace bars
