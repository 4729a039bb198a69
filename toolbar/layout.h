// Where controls stand in each form of the bar, and how large the frame must be. Nothing here needs a window.
#pragma once

#include "toolbar/controls/control.h"
#include "toolbar/resources.h"

namespace bars
{
constexpr bool IsHorizontalPlace(WORD placement)
{
    return placement == TBPLACE_TOP || placement == TBPLACE_BOTTOM;
}

constexpr bool IsVerticalPlace(WORD placement)
{
    return placement == TBPLACE_LEFT || placement == TBPLACE_RIGHT;
}

struct BarShape
{
    WORD placement = TBPLACE_TOP;
    WORD state = 0;
    SIZE button{DEFAULT_BUTTON_SIZE.width, DEFAULT_BUTTON_SIZE.height};
    int sideBorder = 3;
    int topBorder = 3;
    int spacing = -1; // neighbours share a pixel of their borders
    int columns = 2;
    SIZE frameBorder{};
    int captionHeight = 0;

    bool IsHorizontal() const { return IsHorizontalPlace(placement); }
    bool IsVertical() const { return IsVerticalPlace(placement); }
    bool IsDocked() const { return IsHorizontal() || IsVertical(); }
    bool IsAtFarEdge() const { return placement == TBPLACE_BOTTOM || placement == TBPLACE_RIGHT; }

    // The width of the bar at a side, and its height at the top or the bottom.
    int VerticalExtent() const { return 2 * sideBorder + button.cx + 1; }
    int HorizontalExtent() const { return 2 * topBorder + button.cy + 1; }
    int Extent() const { return IsVertical() ? VerticalExtent() : HorizontalExtent(); }
    DWORD Extents() const { return MAKELONG(VerticalExtent(), HorizontalExtent()); }

    bool GivesUpPlace(const TBControl& control) const
    {
        return (state & TBBS_COLLAPSEHIDDEN) && control.kind != TBKIND_GAP && control.IsHidden();
    }

    bool FitsButton(const TBControl& control) const
    {
        return Width(control.rect) <= button.cx && Height(control.rect) <= button.cy;
    }
};

// Sets the rectangles; telling the controls is left to the caller.
void LayOutControls(const ControlList& controls, const BarShape& shape, const RECT& client);

// The caption strip, with the menu box, in the frame's client area.
RECT CaptionRect(const BarShape& shape, const RECT& client);
RECT MenuBoxRect(const BarShape& shape, const RECT& client);

// Sizes of the frame window.
SIZE FloatingSize(const ControlList& controls, const BarShape& shape);
SIZE ToolboxSize(const ControlList& controls, const BarShape& shape, int columns);
int ColumnsForWidth(const BarShape& shape, int width);
int ColumnsForHeight(const ControlList& controls, const BarShape& shape, int height);
} // namespace bars
