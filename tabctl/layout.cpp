#include "tabctl/layout.h"

#include <algorithm>

namespace
{
constexpr int MIN_TAB_WIDTH = 16;
constexpr int FIT_MARGIN = 3;
constexpr int ROW_INDENT = 7;
constexpr SIZE PAGE_BORDER{6, 3};
} // namespace

void TabLayout::Arrange(TabList& tabs)
{
    for (const CTabInfo& tab : tabs)
        MakeRoomFor(tab);
    if (tabs.Count() > 0)
        Squeeze(tabs.Count());
    PlaceStripAndPage(tabs.Rows());
    PlaceTabs(tabs);
}

bool TabLayout::MakeRoomFor(const CTabInfo& tab)
{
    const int width = std::max(tab.textExtent.cx, tab.boldExtent.cx) + MIN_TAB_WIDTH;
    const int height = std::max(tab.textExtent.cy, tab.boldExtent.cy) + textMargin;
    const bool grows = height > rowHeight;
    tabWidth = std::max(tabWidth, width);
    rowHeight = std::max(rowHeight, height);
    return grows;
}

// The tabs of all rows count, as if they stood in one.
void TabLayout::Squeeze(int tabCount)
{
    clientWidth = std::max(clientWidth, 1);
    const int room = clientWidth - 2 * CONTROL_MARGIN;
    squeezed = room - FIT_MARGIN < tabCount * tabWidth;
    if (!squeezed)
        return;
    tabWidth = room / tabCount;
    squeezeRemainder = room % tabCount;
}

void TabLayout::PlaceStripAndPage(int rows)
{
    const int thickness = rows * rowHeight;
    const int depth = ROW_DEPTH * (rows - 1);
    stripRect =
        pageRect = {CONTROL_MARGIN, CONTROL_MARGIN, clientWidth - CONTROL_MARGIN, clientHeight - CONTROL_MARGIN};
    if (placement == Placement::Left)
    {
        pageRect.left = stripRect.right = stripRect.left + thickness;
    }
    else if (placement == Placement::Right)
    {
        pageRect.right = stripRect.left = stripRect.right - thickness;
    }
    else if (IsAtBottom())
    {
        pageRect.bottom = stripRect.top = stripRect.bottom - thickness;
    }
    else
    {
        stripRect.bottom = stripRect.top + thickness;
        pageRect.top = stripRect.bottom + CONTROL_MARGIN;
    }

    if (IsAtSide())
        pageRect.bottom -= depth;
    else
        pageRect.right -= depth;
}

RECT TabLayout::RowRect(int rowsInFront) const
{
    if (IsAtSide())
        return stripRect;
    const int distance = rowsInFront * rowHeight;
    const int top = IsAtBottom() ? stripRect.top + distance : stripRect.bottom - distance - rowHeight;
    return {stripRect.left + ROW_INDENT * rowsInFront, top, stripRect.right, top + rowHeight};
}

void TabLayout::PlaceTabs(TabList& tabs) const
{
    int rowsInFront = 0;
    const CTabInfo* previous = nullptr;
    for (CTabInfo& tab : tabs)
    {
        if (previous && previous->row == tab.row)
        {
            tab.rect = previous->rect;
            OffsetRect(&tab.rect, IsAtSide() ? 0 : tabWidth, IsAtSide() ? rowHeight : 0);
        }
        else
        {
            tab.rect = RowRect(rowsInFront++);
            if (IsAtSide())
                tab.rect.bottom = tab.rect.top + rowHeight;
            else
                tab.rect.right = tab.rect.left + tabWidth;
        }
        previous = &tab;
    }
}

RECT TabLayout::PageWindowRect() const
{
    RECT area = pageRect;
    InflateRect(&area, -PAGE_BORDER.cx, -PAGE_BORDER.cy);
    return area;
}
