/*
 * Measures the tabs' texts and draws the whole control in one pass over the list. MeasureTab has
 * to run first and with the same font settings, since the extents it stores in a tab are what the
 * text is later centred by. PaintTabs then builds a Painter, which holds references and pens for
 * that one call, and lets it draw each tab, the page frame and the edge behind. Shapes pass
 * through Upright on the way in and Turned on the way out, while text stays in client coordinates.
 * The tabs and the layout are only read.
 */
#include "tabctl/painting.h"

#include <algorithm>
#include <optional>

#include "support/text.h"

namespace
{
constexpr int POINTS_PER_INCH = 72;
constexpr int CORNER = 4;
constexpr int TEXT_INSET = 4;
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF GREY = RGB(128, 128, 128);

OwnedFont MakeFont(HDC context, const TabAppearance& appearance, int weight)
{
    LOGFONTA font{};
    // A negative height asks for the character height without internal leading. At 96 pixels per
    // inch, 8 points give 8 * 96 / 72, rounded to 11, so lfHeight becomes -11.
    font.lfHeight = -MulDiv(appearance.pointSize, GetDeviceCaps(context, LOGPIXELSY), POINTS_PER_INCH);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = FF_SWISS;
    CopyText(appearance.faceName, font.lfFaceName, sizeof font.lfFaceName);
    return OwnedFont(CreateFontIndirectA(&font));
}

SIZE MeasureText(HDC context, const OwnedFont& font, const std::string& text)
{
    const SelectedObject selected(context, font.Get());
    SIZE extent{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

// Shapes are worked out "upright", as if the tabs stood on top, and turned to the placement as they are drawn.
class Painter
{
public:
    Painter(HDC context, const TabList& tabs, const CTabInfo* selected, const TabLayout& layout)
        : m_context(context), m_tabs(tabs), m_selected(selected), m_layout(layout)
    {
    }

    void DrawTabShape(const CTabInfo& tab) const;
    RECT DrawTabText(const CTabInfo& tab, const TabAppearance& appearance) const;
    void DrawPageFrame() const;
    void DrawRowsBehind() const;

private:
    POINT Turned(POINT upright) const;
    RECT Upright(const RECT& rect) const;
    void Draw(HGDIOBJ pen, std::initializer_list<POINT> points) const;
    bool TakesRemainder(const CTabInfo& tab) const;
    RECT DrawnRect(const CTabInfo& tab) const;
    void DrawEdgeBehind(LONG whiteStart, LONG blackStart) const;

    // The line along which the first row meets the page.
    LONG PageBase() const { return Upright(m_layout.stripRect).bottom; }

    HDC m_context;
    const TabList& m_tabs;
    const CTabInfo* m_selected;
    const TabLayout& m_layout;
    HGDIOBJ m_whitePen = GetStockObject(WHITE_PEN);
    HGDIOBJ m_blackPen = GetStockObject(BLACK_PEN);
    OwnedPen m_whitePen2{CreatePen(PS_SOLID, 2, WHITE)};
    OwnedPen m_greyPen1{CreatePen(PS_SOLID, 1, GREY)};
    OwnedPen m_greyPen2{CreatePen(PS_SOLID, 2, GREY)};
};

// Left swaps the axes, the bottom placements mirror y, and Right does both. Any change here needs
// its counterpart in Upright, which is the exact inverse.
POINT Painter::Turned(POINT upright) const
{
    if (m_layout.placement == Placement::Left)
        return {upright.y, upright.x};
    if (m_layout.placement == Placement::Right)
        return {-upright.y, upright.x};
    return {upright.x, m_layout.IsAtBottom() ? -upright.y : upright.y};
}

// Edges are exchanged as well as negated, so that left stays below right and top below bottom.
// With tabs on the right, {300, 10, 320, 60} becomes {10, -320, 60, -300}; Turned takes the corner
// (10, -320) back to (320, 10).
RECT Painter::Upright(const RECT& rect) const
{
    if (m_layout.placement == Placement::Left)
        return {rect.top, rect.left, rect.bottom, rect.right};
    if (m_layout.placement == Placement::Right)
        return {rect.top, -rect.right, rect.bottom, -rect.left};
    return m_layout.IsAtBottom() ? RECT{rect.left, -rect.bottom, rect.right, -rect.top} : rect;
}

void Painter::Draw(HGDIOBJ pen, std::initializer_list<POINT> points) const
{
    std::vector<POINT> turned;
    for (const POINT point : points)
        turned.push_back(Turned(point));
    const SelectedObject selected(m_context, pen);
    Polyline(m_context, turned.data(), static_cast<int>(turned.size()));
}

// At the sides a row runs down the client area, so a wider right edge would make the tab thicker
// and not longer. The last tab is recognised by its address.
bool Painter::TakesRemainder(const CTabInfo& tab) const
{
    return m_layout.squeezed && !m_layout.IsAtSide() && &tab == &m_tabs.Last();
}

// A right edge of 250 with a remainder of 3 is drawn at 253. Hit testing goes by tab.rect and does
// not see the extra pixels.
RECT Painter::DrawnRect(const CTabInfo& tab) const
{
    RECT rect = tab.rect;
    if (TakesRemainder(tab))
        rect.right += m_layout.squeezeRemainder;
    return rect;
}

// The outline leaves the base, cuts both upper corners by 4 pixels and returns to the base. For an
// upright {10, 5, 90, 25} it runs (10, 25), (10, 9), (14, 5), (86, 5), (90, 9), (90, 25).
void Painter::DrawTabShape(const CTabInfo& tab) const
{
    const auto [left, top, right, base] = Upright(DrawnRect(tab));
    const bool isSelected = &tab == m_selected;
    // The selected tab's highlight is two pixels wide and needs the larger inset to stay within
    // the outline.
    const int inset = isSelected ? 2 : 1;
    const POINT highlightEnd{right - CORNER, top + inset};
    Draw(isSelected ? m_whitePen2.Get() : m_whitePen,
         {{left + inset, base}, {left + inset, top + CORNER}, {left + CORNER, top + inset}, highlightEnd});

    if (isSelected)
    {
        const POINT shoulder{right - 1, top + CORNER + 1};
        Draw(m_greyPen2.Get(), {highlightEnd, shoulder});
        // The selected tab's shading runs past the base, to meet the shading that DrawPageFrame
        // puts just below that line.
        Draw(m_greyPen1.Get(), {shoulder, {right - 1, base + 1}});
        Draw(m_greyPen1.Get(), {{right - 2, top + CORNER}, {right - 2, base + 2}});
    }
    else
    {
        Draw(m_greyPen1.Get(), {highlightEnd, {right - 1, top + CORNER}, {right - 1, base}});
    }

    // The outline is drawn last, so it covers the highlight and shading where they touch it. A
    // disabled tab gets a grey outline, except at the sides, where it stays black.
    const HGDIOBJ outline = tab.enabled || m_layout.IsAtSide() ? m_blackPen : m_greyPen1.Get();
    Draw(outline, {{left, base},
                   {left, top + CORNER},
                   {left + CORNER, top},
                   {right - CORNER, top},
                   {right, top + CORNER},
                   {right, base}});
}

RECT Painter::DrawTabText(const CTabInfo& tab, const TabAppearance& appearance) const
{
    // This rectangle is not turned: text runs horizontally in every placement.
    RECT area = DrawnRect(tab);
    area.left += TEXT_INSET;
    area.top += TEXT_INSET;
    area.right -= TEXT_INSET;

    const bool isSelected = &tab == m_selected;
    const SIZE extent = isSelected ? tab.boldExtent : tab.textExtent;
    // Text that is too wide starts at the left edge and is clipped on the right, so its beginning
    // stays readable. An area of 72 with a text of 40 starts 16 pixels in; with a text of 90 the
    // offset would be -9 and becomes 0.
    const int textX = area.left + std::max(0L, (area.right - area.left - extent.cx) / 2);
    const int textY = area.top + (area.bottom - area.top - extent.cy) / 2;

    const OwnedFont font = MakeFont(m_context, appearance, isSelected ? FW_BOLD : FW_NORMAL);
    // Declared after the font, so it is destroyed before it: a font must not be deleted while a
    // context still has it selected.
    const SelectedObject selectedFont(m_context, font.Get());
    const COLORREF unselectedColor = tab.enabled ? appearance.textColor : appearance.disabledTextColor;
    SetTextColor(m_context, isSelected ? appearance.selTextColor : unselectedColor);
    ExtTextOutA(m_context, textX, textY, ETO_CLIPPED, &area, tab.text.c_str(), static_cast<UINT>(tab.text.size()),
                nullptr);
    return area;
}

// The frame stays open under the selected tab, so that the two form one shape.
void Painter::DrawPageFrame() const
{
    const auto [left, top, right, bottom] = Upright(m_layout.pageRect);
    const LONG base = PageBase();
    const bool fillsTheRow = m_selected && TakesRemainder(*m_selected);
    // Without a selection the gap lies under the first tab. First needs a list that is not empty,
    // which PaintTabs checks before it builds the painter.
    const RECT gap = Upright(m_selected ? DrawnRect(*m_selected) : m_tabs.First().rect);

    // The line starts at the right end of the gap, goes round the page and stops at the left end.
    Draw(m_blackPen,
         {{gap.right, base}, {right, base}, {right, bottom}, {left, bottom}, {left, base}, {gap.left, base}});
    Draw(m_greyPen2.Get(), {{right - 1, base + 2}, {right - 1, bottom - 1}, {left + 2, bottom - 1}});
    // A selected tab that takes the remainder ends the row, so no stretch of page top is left to
    // its right to be highlighted.
    if (!fillsTheRow)
    {
        Draw(m_greyPen2.Get(), {{gap.right - 1, base + 2}, {gap.right, base + 2}});
        Draw(m_whitePen, {{gap.right - 1, base + 1}, {right, base + 1}});
        Draw(m_whitePen, {{gap.right - 2, base + 2}, {right - 1, base + 2}});
    }
    Draw(m_whitePen, {{left + 1, bottom - 1}, {left + 1, base}});
    Draw(m_whitePen, {{left + 2, bottom - 2}, {left + 2, base}});
    if (m_selected && m_selected != &m_tabs.First())
        Draw(m_whitePen2.Get(), {{left + 2, base + 2}, {gap.left + 2, base + 2}});
}

// One edge stands for any number of pages behind.
void Painter::DrawRowsBehind() const
{
    const RECT first = Upright(m_tabs.First().rect);
    const LONG top = PageBase() - ROW_DEPTH;
    std::optional<LONG> start;
    const CTabInfo* previous = nullptr;
    for (const CTabInfo& tab : m_tabs)
    {
        const CTabInfo* inFront = std::exchange(previous, &tab);
        // Only the step from one row to the next matters. There inFront is the last tab of the row
        // before, so its right edge is where that row ends.
        if (!inFront || inFront->row == tab.row)
            continue;
        const LONG rowEnd = Upright(inFront->rect).right;
        // The edge starts just past the first row end that lies beyond the first tab: with the
        // first tab ending at 80 and the row at 240, at 241. Once found, the start is kept for the
        // remaining rows.
        if (!start && first.right < rowEnd)
            start = rowEnd + 1;
        if (!start)
        {
            // While no row reaches past the first tab, the edge is joined to that tab's right side
            // by a short upright line.
            Draw(m_greyPen1.Get(), {{first.right - 1, first.bottom}, {first.right - 1, top + 1}});
            Draw(m_blackPen, {{first.right, first.bottom}, {first.right, top}});
        }
        DrawEdgeBehind(start.value_or(first.right - 1), start.value_or(first.right));
    }
}

// The page's outline is shifted by ROW_DEPTH up and to the right. With the base at 30 and a page
// ending at 280 and 190, the line runs along 20 to 290, down to 180 and back to 280.
void Painter::DrawEdgeBehind(LONG whiteStart, LONG blackStart) const
{
    const RECT page = Upright(m_layout.pageRect);
    const LONG top = PageBase() - ROW_DEPTH;
    const LONG right = page.right + ROW_DEPTH;
    const LONG bottom = page.bottom - ROW_DEPTH;
    Draw(m_whitePen, {{whiteStart, top + 1}, {right - 1, top + 1}});
    Draw(m_blackPen, {{blackStart, top}, {right, top}});
    Draw(m_greyPen1.Get(), {{right - 2, top + 2}, {right - 2, bottom - 1}, {page.right, bottom - 1}});
    Draw(m_blackPen, {{right - 1, top + 1}, {right - 1, bottom}, {page.right, bottom}});
}
} // namespace

void MeasureTab(HDC context, const TabAppearance& appearance, CTabInfo& tab)
{
    // Both weights are measured at once, because the selected tab is drawn bold. A change of
    // selection then needs no new measuring.
    tab.textExtent = MeasureText(context, MakeFont(context, appearance, FW_NORMAL), tab.text);
    tab.boldExtent = MeasureText(context, MakeFont(context, appearance, FW_BOLD), tab.text);
}

RECT PaintTabs(HDC context, const TabList& tabs, const CTabInfo* selected, const TabLayout& layout,
               const TabAppearance& appearance)
{
    RECT focusRect{};
    if (tabs.Count() == 0)
        return focusRect;

    // The background mode and the text colours set below are undone when the function returns.
    const ScopeExit restore([context, saved = SaveDC(context)] { RestoreDC(context, saved); });
    SetBkMode(context, appearance.style);
    const Painter painter(context, tabs, selected, layout);
    for (const CTabInfo& tab : tabs)
    {
        painter.DrawTabShape(tab);
        const RECT textArea = painter.DrawTabText(tab, appearance);
        if (&tab == selected)
            focusRect = textArea;
    }
    // The frame comes after the tabs, because its highlights and shading run over the selected
    // tab's lower edge.
    painter.DrawPageFrame();
    painter.DrawRowsBehind();
    return focusRect;
}
