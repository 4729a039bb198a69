/*
 * Checks the arithmetic that places tabs, strip and page in a client area, and then the pixels
 * drawn from it. Both tests build a list of equal tabs, let Arrange write the rectangles into them
 * and compare the edges. The second also paints into a bitmap in memory, so it needs no window of
 * its own.
 */
#include <gtest/gtest.h>

#include "tabctl/painting.h"

namespace
{
using Edges = std::array<LONG, 4>;

// An array brings the comparison that RECT lacks.
Edges EdgesOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Tabs that need 60 x 20 pixels, numbered from 1.
TabList TabsInRows(const std::vector<WORD>& rows)
{
    TabList tabs;
    for (const WORD row : rows)
        tabs.Insert({.id = tabs.FreeId(), .row = row, .textExtent = {40, 12}, .boldExtent = {44, 12}});
    return tabs;
}

TEST(TabLayout, SqueezesTabsThatDoNotFitAndWidensThemAgain)
{
    TabList tabs = TabsInRows(std::vector<WORD>(10, 1));
    TabLayout layout{.clientWidth = 300, .clientHeight = 200};
    layout.Arrange(tabs);
    // Margins of 7 leave 286 of the 300 pixels. Ten tabs get 28 each and 6 remain, so the last one
    // runs from 7 + 9 * 28 = 259 to 287.
    EXPECT_EQ(EdgesOf(tabs.Last().rect), (Edges{259, 7, 287, 27}));
    EXPECT_EQ(layout.squeezeRemainder, 6);
    // 617 - 14 = 603 pixels are just enough for ten tabs of 60.
    layout.clientWidth = 617;
    layout.Arrange(tabs);
    EXPECT_FALSE(layout.squeezed);
    EXPECT_EQ(layout.tabWidth, 60);
}

TEST(TabLayout, PlacesAndDrawsTwoRowsOnEverySide)
{
    const struct
    {
        Placement placement;
        Edges strip, page, secondTab, tabBehind;
        POINT outerEdge, opening, frame; // of the selected second tab, under it, and under the first tab
    } cases[] = {
        {Placement::Top,
         {7, 7, 293, 47},
         {7, 54, 283, 193},
         {67, 27, 127, 47},
         {14, 7, 74, 27},
         {97, 27},
         {97, 47},
         {37, 47}},
        {Placement::Bottom,
         {7, 153, 293, 193},
         {7, 7, 283, 153},
         {67, 153, 127, 173},
         {14, 173, 74, 193},
         {97, 173},
         {97, 153},
         {37, 153}},
        {Placement::Left,
         {7, 7, 47, 193},
         {47, 7, 293, 183},
         {7, 27, 47, 47},
         {7, 7, 47, 27},
         {7, 37},
         {47, 37},
         {47, 17}},
        {Placement::Right,
         {253, 7, 293, 193},
         {7, 7, 253, 183},
         {253, 27, 293, 47},
         {253, 7, 293, 27},
         {293, 37},
         {253, 37},
         {253, 17}},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(static_cast<int>(expected.placement));
        // With Top, tabs 1 and 2 fill the row next to the page, and tab 3 the row behind it, moved
        // 7 pixels along.
        TabList tabs = TabsInRows({1, 1, 2});
        TabLayout layout{.placement = expected.placement, .clientWidth = 300, .clientHeight = 200};
        layout.Arrange(tabs);
        EXPECT_EQ(EdgesOf(layout.stripRect), expected.strip);
        EXPECT_EQ(EdgesOf(layout.pageRect), expected.page);
        EXPECT_EQ(EdgesOf(tabs.Find(2)->rect), expected.secondTab);
        EXPECT_EQ(EdgesOf(tabs.Find(3)->rect), expected.tabBehind);

        // The bitmap is made from a screen DC, because one compatible with a new memory DC would
        // be monochrome.
        const OwnedBitmap bitmap(CreateCompatibleBitmap(ClientDC(nullptr).Get(), 300, 200));
        const OwnedDC canvas(CreateCompatibleDC(nullptr));
        const SelectedObject selected(canvas.Get(), bitmap.Get());
        PatBlt(canvas.Get(), 0, 0, 300, 200, WHITENESS);
        PaintTabs(canvas.Get(), tabs, tabs.Find(2), layout, {});
        const auto isBlack = [&](POINT point) { return GetPixel(canvas.Get(), point.x, point.y) == 0; };
        EXPECT_TRUE(isBlack(expected.outerEdge));
        // The selected tab is open towards the page, so the frame line is missing under it but is
        // there under its neighbour.
        EXPECT_FALSE(isBlack(expected.opening));
        EXPECT_TRUE(isBlack(expected.frame));
    }
}
} // namespace
