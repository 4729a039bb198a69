// The colours and strokes that all bars are drawn with. A line, like a rectangle, leaves out its far end.
#pragma once

#include <optional>
#include <string>

#include "support/handles.h"
#include "toolbar/geometry.h"

namespace bars
{
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF DARK_GREY = RGB(128, 128, 128);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// Puts everything about a device context back at the end of the scope.
class [[nodiscard]] SavedDC : Pinned
{
public:
    explicit SavedDC(HDC context) : m_context(context), m_level(SaveDC(context)) {}
    ~SavedDC() { RestoreDC(m_context, m_level); }

private:
    HDC m_context;
    int m_level;
};

// A bitmap with a context that draws on it.
class Canvas : Pinned
{
public:
    explicit Canvas(OwnedBitmap bitmap);
    explicit Canvas(SIZE size); // in the colours of the screen

    explicit operator bool() const { return m_bitmap && m_context; }
    HDC Get() const { return m_context.Get(); }

private:
    OwnedBitmap m_bitmap;
    OwnedDC m_context;
};

void Fill(HDC context, const RECT& rect, COLORREF color);
void HorizontalLine(HDC context, LONG left, LONG right, LONG y, COLORREF color);
void VerticalLine(HDC context, LONG x, LONG top, LONG bottom, COLORREF color);
void Bevel(HDC context, const RECT& rect, COLORREF leftAndTop, COLORREF rightAndBottom);
void Blit(HDC target, const RECT& rect, HDC source, POINT from = {}, DWORD operation = SRCCOPY);
void Pattern(HDC context, const RECT& rect, HBRUSH brush, DWORD operation);

struct Label
{
    std::string text;
    HFONT font = nullptr;
    COLORREF color = BLACK;
    UINT alignment = DT_LEFT;
    bool grey = false; // then it stands at the top left
};

// One line, centred vertically, over what is there.
void DrawLabel(HDC context, RECT rect, const Label& label);

// What is left for the text of a pane or a section inside its border.
RECT TextArea(const RECT& inner, UINT alignment);

OwnedFont MakeFont(int localeKind, int height, std::optional<int> weight = {});
TEXTMETRICA MetricsOf(HFONT font);
OwnedBrush LoadPatternBrush(int bitmapId);
} // namespace bars
