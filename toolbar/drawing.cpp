#include "toolbar/drawing.h"

#include <optional>

#include "standins/vnlocale/vnlocale.h"
#include "support/module.h"

namespace bars
{
Canvas::Canvas(OwnedBitmap bitmap) : m_bitmap(std::move(bitmap)), m_context(CreateCompatibleDC(nullptr))
{
    SelectObject(m_context.Get(), m_bitmap.Get());
}

Canvas::Canvas(SIZE size) : Canvas(OwnedBitmap(CreateCompatibleBitmap(ClientDC(nullptr).Get(), size.cx, size.cy))) {}

void Fill(HDC context, const RECT& rect, COLORREF color)
{
    const OwnedBrush brush(CreateSolidBrush(color));
    FillRect(context, &rect, brush.Get());
}

void HorizontalLine(HDC context, LONG left, LONG right, LONG y, COLORREF color)
{
    Fill(context, {left, y, right, y + 1}, color);
}

void VerticalLine(HDC context, LONG x, LONG top, LONG bottom, COLORREF color)
{
    Fill(context, {x, top, x + 1, bottom}, color);
}

void Bevel(HDC context, const RECT& rect, COLORREF leftAndTop, COLORREF rightAndBottom)
{
    HorizontalLine(context, rect.left, rect.right, rect.top, leftAndTop);
    VerticalLine(context, rect.left, rect.top, rect.bottom, leftAndTop);
    HorizontalLine(context, rect.left, rect.right, rect.bottom - 1, rightAndBottom);
    VerticalLine(context, rect.right - 1, rect.top, rect.bottom, rightAndBottom);
}

void Blit(HDC target, const RECT& rect, HDC source, POINT from, DWORD operation)
{
    BitBlt(target, rect.left, rect.top, Width(rect), Height(rect), source, from.x, from.y, operation);
}

void Pattern(HDC context, const RECT& rect, HBRUSH brush, DWORD operation)
{
    const SelectedObject selected(context, brush);
    PatBlt(context, rect.left, rect.top, Width(rect), Height(rect), operation);
}

void DrawLabel(HDC context, RECT rect, const Label& label)
{
    if (label.text.empty())
        return;
    const SavedDC saved(context);
    SelectObject(context, label.font);
    SetBkColor(context, LIGHT_GREY);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, label.color);
    if (!label.grey)
    {
        DrawTextA(context, label.text.c_str(), -1, &rect, label.alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return;
    }
    IntersectClipRect(context, rect.left, rect.top, rect.right, rect.bottom);
    GrayStringA(context, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), nullptr,
                reinterpret_cast<LPARAM>(label.text.c_str()), 0, rect.left, rect.top, 0, 0);
}

RECT TextArea(const RECT& inner, UINT alignment)
{
    constexpr LONG LEFT_INSET = 2;
    constexpr LONG RIGHT_INSET = 3;
    RECT area = inner;
    if (alignment == DT_LEFT)
        area.left += LEFT_INSET;
    if (alignment == DT_RIGHT)
        area.right -= RIGHT_INSET;
    return area;
}

OwnedFont MakeFont(int localeKind, int height, std::optional<int> weight)
{
    LOGFONTA font{};
    if (!INTGetLogFont(localeKind, &font))
        return {};
    font.lfHeight = height;
    font.lfWeight = weight.value_or(font.lfWeight);
    return OwnedFont(CreateFontIndirectA(&font));
}

TEXTMETRICA MetricsOf(HFONT font)
{
    const ClientDC screen(nullptr);
    const SelectedObject selected(screen.Get(), font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.Get(), &metrics);
    return metrics;
}

OwnedBrush LoadPatternBrush(int bitmapId)
{
    const OwnedBitmap pattern(LoadBitmapA(ThisModule(), MAKEINTRESOURCEA(bitmapId)));
    return OwnedBrush(CreatePatternBrush(pattern.Get()));
}
} // namespace bars
