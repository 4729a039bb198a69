// Measuring and drawing the tab control on a device context.
#pragma once

#include "tabctl/layout.h"

struct TabAppearance
{
    std::string faceName;
    short pointSize = 8;
    int style = TRANSPARENT;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF selTextColor = RGB(0, 0, 0);
    COLORREF disabledTextColor = RGB(128, 128, 128);
};

// Sets both extents of the tab.
void MeasureTab(HDC context, const TabAppearance& appearance, CTabInfo& tab);

// Draws the tabs, the page's frame and the edge of the pages behind. `selected` may be null.
// Answers where the focus mark belongs: an empty rectangle without a selection.
RECT PaintTabs(HDC context, const TabList& tabs, const CTabInfo* selected, const TabLayout& layout,
               const TabAppearance& appearance);
