/*
 * Checks where a toolbar puts its controls and how large it makes itself when docked, given its
 * own place, floating or shown as a toolbox. The tests fill the bar that the Owner fixture has
 * made, or a new one from MakeBar, then read positions back by hit testing and sizes from the
 * window rectangle. The last test saves pictures of the docked, floating and toolbox forms. At the
 * default size buttons are 24 by 22 and overlap by one pixel, so one more button adds 23 across or
 * 21 down.
 */
#include "tests/toolbar/owner.h"

namespace
{
using Layout = Owner;
using Ids = std::vector<DWORD>;

TEST_F(Layout, EachEdgePlacesTheBarAndItsThreeGroups)
{
    const struct
    {
        WORD placement;
        Box bar, start, centre, end;
        // One pixel beyond the bar's inner edge: a top bar that ends at 29 answers 30, a bottom
        // bar that starts at 271 answers 270.
        int freeEdge;
    } cases[] = {
        {TBPLACE_TOP, {0, 0, 600, 29}, {3, 3, 27, 25}, {287, 3, 311, 25}, {572, 3, 596, 25}, 30},
        {TBPLACE_BOTTOM, {0, 271, 600, 300}, {3, 4, 27, 26}, {287, 4, 311, 26}, {572, 4, 596, 26}, 270},
        {TBPLACE_LEFT, {0, 0, 31, 300}, {3, 3, 27, 25}, {3, 138, 27, 160}, {3, 274, 27, 296}, 32},
        {TBPLACE_RIGHT, {569, 0, 600, 300}, {4, 3, 28, 25}, {4, 138, 28, 160}, {4, 274, 28, 296}, 568},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.placement);
        MakeBar(expected.placement);
        // The groups are filled from the end backwards, so the places must come from the group and
        // not from the order of the calls.
        AddButtons({3}, TBGROUP_END);
        AddButtons({2}, TBGROUP_CENTER);
        AddButtons({1});
        EXPECT_EQ(BarBox(), expected.bar);
        EXPECT_EQ(Place(1), expected.start);
        EXPECT_EQ(Place(2), expected.centre);
        EXPECT_EQ(Place(3), expected.end);
        EXPECT_EQ(TBREPOSITION(bar), expected.freeEdge);
    }
}

TEST_F(Layout, ABarWithItsOwnPlaceKeepsItAndOverflowsToTheRight)
{
    MakeBar(TBPLACE_TOP, {10, 20}, 60);
    AddButtons({1});
    AddButtons({2, 3}, TBGROUP_END);
    EXPECT_EQ(TBREPOSITION(bar), 29);
    EXPECT_EQ(BarBox(), (Box{10, 20, 70, 49}));
    // Button 3 begins where button 1 ends, at 27, although button 2 has the lower index: the end
    // group runs from the far side inwards.
    EXPECT_EQ(Place(3), (Box{27, 3, 50, 25}));
    EXPECT_EQ(Order(), (Ids{1, 2, 3}));
}

TEST_F(Layout, SpacersTakeRoomAndHiddenControlsGiveItUpOnRequest)
{
    AddButtons({1});
    TBADDSTOCKGAP(bar, MAKELONG(2, TBGROUP_START));
    TBADDSEPARATOR(bar, 9, TBGROUP_START);
    AddButtons({2});
    EXPECT_EQ(Place(2)[2], 84);
    EXPECT_TRUE(TBSHOWCTL(bar, 1, FALSE));
    EXPECT_EQ(Place(2)[2], 84);
    // Hiding alone keeps the room. Only this state closes the gap, by one button less the shared
    // pixel: 84 - 23 = 61.
    EXPECT_EQ(TBSETSTATE(bar, TBBS_COLLAPSEHIDDEN), 0);
    EXPECT_EQ(Place(2)[2], 61);
    EXPECT_FALSE(TBSHOWCTL(bar, 1, TRUE));
    EXPECT_EQ(Place(2)[2], 84);
}

TEST_F(Layout, ControlsAreInsertedAndMovedByGroupIdAndPoint)
{
    AddButtons({1, 2});
    AddButtons({3}, TBGROUP_END);
    // Group 0 is accepted, since AddButtons asserts success, yet no control with that id exists
    // afterwards.
    AddButtons({4}, 0);
    EXPECT_FALSE(TBISVALIDID(bar, 4));
    EXPECT_EQ(TBGETINDEXFROMCTL(bar, 4), -1);

    const TBCTLDESC after{.referenceId = 1, .insertMode = TBINSERT_AFTER, .group = TBGROUP_START};
    const TBCTLDESC inTheMiddle{.point = {300, 10}, .insertMode = TBINSERT_ATPOINT};
    EXPECT_TRUE(TBADDCTL(bar, TBKIND_BUTTON, 5, &after));
    EXPECT_TRUE(TBADDCTL(bar, TBKIND_SEPARATOR, 6, &inTheMiddle));
    EXPECT_EQ(Order(), (Ids{1, 5, 2, 6, 3}));
    EXPECT_EQ(TBSETJUSTIFICATION(bar, 6, 0), TBGROUP_CENTER);

    // The two move calls answer with the group the control lands in, TBSETJUSTIFICATION with the
    // one it leaves: 3 goes from end to start and gives start, 5 goes from start to end and gives
    // start too.
    EXPECT_EQ(TBMOVECTL(bar, 3, MAKELONG(5, 10)), TBGROUP_START);
    EXPECT_EQ(TBMOVECTLPOS(bar, 1, 6), TBGROUP_CENTER);
    EXPECT_EQ(TBMOVECTLPOS(bar, 1, 1), TBGROUP_CENTER);
    EXPECT_EQ(TBSETJUSTIFICATION(bar, 5, TBGROUP_END), TBGROUP_START);
    EXPECT_EQ(Order(), (Ids{3, 2, 6, 1, 5}));
}

TEST_F(Layout, TheFrameHoldsRowsOrColumnsAndTheComboFollows)
{
    AddButtons({1, 2, 3});
    TBADDSEPARATOR(bar, 9, TBGROUP_START);
    TBADDSTOCKCOMBO(bar, 4, MAKELONG(0, 6), 0, TBGROUP_START, 0);
    // Taken while the bar is docked, because the combo's window moves to the frame when the bar
    // floats and back again when it docks.
    const HWND combo = GetWindow(bar, GW_CHILD);
    const int border = GetSystemMetrics(SM_CXFRAME);

    const RECT corner{300, 200, 0, 0};
    EXPECT_EQ(TBSETORIENTATION(bar, &corner, TBPLACE_FLOATING), TBPLACE_TOP);
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(GetParent(combo), TBGETWINHANDLE(bar, TBWINDOW_FRAME));
    EXPECT_EQ(WindowRect(Current()).right, 300 + 2 * border + 76);
    EXPECT_EQ(Place(1)[0], border + 2);
    EXPECT_EQ(Place(4)[0], border + 2);
    EXPECT_EQ(Place(4)[1], Place(1)[3] + 3);

    // The third number is a count of columns here, not an edge. Two columns are 2 * 23 + 1 = 47
    // wide, and button 3 opens the second row, 21 lower.
    const RECT twoColumns{300, 200, 2, 0};
    TBSETORIENTATION(bar, &twoColumns, TBPLACE_TOOLBOX);
    EXPECT_EQ(WindowRect(Current()).right, 300 + 2 * border + 47);
    EXPECT_EQ(Place(3)[3], Place(1)[3] + 21);
    EXPECT_EQ(Place(4), Box{});
    EXPECT_EQ(TBRESHAPE(bar, 0, TBPLACE_FLOATING), 0);

    EXPECT_EQ(TBSETORIENTATION(bar, nullptr, TBPLACE_BOTTOM), TBPLACE_TOOLBOX);
    EXPECT_EQ(BarBox(), (Box{0, 271, 600, 300}));
    EXPECT_EQ(GetParent(combo), bar);
    EXPECT_TRUE(IsWindowVisible(combo));
}

TEST_F(Layout, ButtonSizesAndBordersResizeTheBar)
{
    MakeBar(TBPLACE_BOTTOM);
    AddButtons({1});
    EXPECT_EQ(TBGETEXTENT(nullptr), DWORD{MAKELONG(31, 29)});
    // A height of 0 makes the high word the number of a stock set; -7 names none and is refused.
    EXPECT_FALSE(TBSETBTNSIZE(bar, MAKELONG(0, -7), 0, FALSE));
    EXPECT_TRUE(TBSETBTNSIZE(bar, MAKELONG(0, TBSIZE_LARGE), 0, FALSE));
    EXPECT_EQ(TakeCodes(), Codes{TBEV_RESIZED});
    // A bottom bar grows upwards: its lower edge stays at 300 while the top rises from 271 to 263.
    EXPECT_EQ(BarBox(), (Box{0, 263, 600, 300}));

    answer = [](const TBEVENT&) { return 42; };
    EXPECT_EQ(TBSETBORDERS(bar, MAKELONG(-1, 9), 4), 42);
    EXPECT_EQ(Place(1), (Box{10, 6, 42, 36}));
    short side = 0, spacing = 0;
    // The result is the last value written, here the spacing of -1, because the third target is
    // null.
    EXPECT_EQ(TBGETBORDERS(bar, &side, &spacing, nullptr), -1);
    EXPECT_EQ(side, 9);
}

TEST_F(Layout, EveryFormHasItsPicture)
{
    AddButtons({4, 5, 6, 7});
    TBADDSEPARATOR(bar, 20, TBGROUP_START);
    AddButtons({1, 2, 3, 10, 11, 12});
    TBADDSTOCKGAP(bar, MAKELONG(2, TBGROUP_START));
    TBADDSTOCKCOMBO(bar, 21, MAKELONG(0, 14), 0, TBGROUP_START, 0);
    TBADDTEXTPANE(bar, 22, MAKELONG(TBPANE_LEFT, 10), TBGROUP_START);
    AddButtons({9, 8}, TBGROUP_END);
    TBSENDMSG(bar, 21, MAKELONG(0, CB_ADDSTRING), reinterpret_cast<LPARAM>("Sales"));
    TBSENDMSG(bar, 21, MAKELONG(0, CB_SETCURSEL), 0);
    TBSETCTLTEXT(bar, 22, "January");
    TBSETCTLSTATE(bar, 12, TBCS_CHECKED);
    TBENABLECTL(bar, 3, FALSE);
    SaveWindowPicture(bar, "toolbar_docked");

    TBRESHAPE(bar, MAKELONG(150, 200), TBPLACE_FLOATING);
    EXPECT_EQ(PixelAt(Current(), {Place(4)[0], Middle(4).y}), RGB(0, 0, 0));
    SaveWindowPicture(Current(), "toolbar_floating");

    const RECT fourColumns{200, 100, 4, 0};
    TBSETBTNSIZE(bar, MAKELONG(0, TBSIZE_TEXT), 0, FALSE);
    TBDESTROYCTL(bar, 22);
    TBSETORIENTATION(bar, &fourColumns, TBPLACE_TOOLBOX);
    SaveWindowPicture(Current(), "toolbar_toolbox");
}
} // namespace
