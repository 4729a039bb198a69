#include "toolbar/controls/spacers.h"

#include "toolbar/bar/toolbar.h"

namespace bars
{
TBGapCtl::TBGapCtl(TBOBJECT& bar, DWORD id, WORD group, int count)
    : TBSpacerCtl(bar, TBKIND_GAP, id, group), count(count), m_marked(bar.gapsMarked)
{
}

void TBGapCtl::Draw(HDC context)
{
    constexpr LONG THICKNESS = 8;
    constexpr LONG INSET = 2;
    const BarShape& shape = m_bar.Shape();
    const RECT row = Turned(rect, shape.IsVertical());
    const LONG top = (shape.Extent() - THICKNESS) / 2;
    if (Width(row) <= 2 * INSET)
        return;
    const RECT strip{row.left + INSET, top, row.right - INSET, top + THICKNESS};
    const bool dark = m_marked || shape.placement == TBPLACE_TOOLBOX;
    Fill(context, Turned(strip, shape.IsVertical()), dark ? DARK_GREY : LIGHT_GREY);
}

bool TBGapCtl::Show(bool show)
{
    const bool wasMarked = std::exchange(m_marked, show);
    Redraw();
    return wasMarked;
}

void TBSeparatorCtl::Draw(HDC context)
{
    const BarShape& shape = m_bar.Shape();
    if (m_hidden || !shape.IsDocked())
        return;
    const RECT row = Turned(rect, shape.IsVertical());
    const LONG middle = (row.left + row.right) / 2;
    const RECT line = Shifted({middle - 1, row.top, middle, row.bottom - 1}, 0, shape.IsAtFarEdge());
    Fill(context, Turned(line, shape.IsVertical()), DARK_GREY);
    Fill(context, Turned(Shifted(line, 1, 0), shape.IsVertical()), WHITE);
}
} // namespace bars
