// The geometry of the tab control, in client pixels. It needs no window: the tabs come with their texts measured.
#pragma once

#include "tabctl/tab_list.h"

// Where the rows of tabs lie. The second top and bottom behave like the first.
enum class Placement
{
    Top,
    SecondTop,
    Bottom,
    SecondBottom,
    Left,
    Right
};

// The margin round the strip and the page.
constexpr int CONTROL_MARGIN = 7;

// What the page gives up for each row behind the first.
constexpr int ROW_DEPTH = 10;

struct TabLayout
{
    Placement placement = Placement::Top;
    int clientWidth = 0;
    int clientHeight = 0;
    int textMargin = 8;
    int tabWidth = 0;
    int rowHeight = 0;
    bool squeezed = false;
    int squeezeRemainder = 0; // drawn on the last tab, but no part of its rectangle
    RECT stripRect{};
    RECT pageRect{};

    // All that follows from the client size and the tabs, their rectangles included.
    void Arrange(TabList& tabs);

    // Raises the common size to what the tab's text needs. True when the rows grew.
    bool MakeRoomFor(const CTabInfo& tab);

    void PlaceStripAndPage(int rows);
    void PlaceTabs(TabList& tabs) const;

    bool IsAtBottom() const { return placement == Placement::Bottom || placement == Placement::SecondBottom; }
    bool IsAtSide() const { return placement == Placement::Left || placement == Placement::Right; }
    RECT PageWindowRect() const;

private:
    void Squeeze(int tabCount);
    RECT RowRect(int rowsInFront) const;
};
