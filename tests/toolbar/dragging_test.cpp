/*
 * Plays whole mouse gestures on a toolbar: moving the bar, moving its controls, resizing a toolbox
 * and working a floating frame. The fixture adds four buttons and unlocks the bar. The owner's
 * reply decides where a dragged bar goes, so DragBar installs it before the mouse moves. Gestures
 * on the bar or its frame go to Current(), since a floating bar is handled through its frame.
 */
#include "tests/toolbar/owner.h"

namespace
{
using Ids = std::vector<DWORD>;

class Dragging : public Owner
{
protected:
    Dragging()
    {
        AddButtons({1, 2, 3, 4});
        TBSETLOCK(bar, FALSE);
    }

    void DragBar(POINT from, POINT to, WORD target, WORD verdict = TBDRAG_ACCEPT)
    {
        // Captured by value, because the reply stays installed after DragBar has returned.
        // TBEV_DRAGEND gets the verdict and other events get the target.
        answer = [=](const TBEVENT& event) { return event.code == TBEV_DRAGEND ? verdict : target; };
        Drag(Current(), from, {to});
    }

    // The resize runs a message loop of its own, so the rest of the gesture is posted first.
    void DragEdge(POINT from, POINT to)
    {
        const POINT onScreen = ToScreen(Current(), from);
        // The hit test takes screen coordinates, while the mouse messages after it take client
        // ones.
        Mouse(Current(), WM_NCHITTEST, onScreen);
        PostMessageA(Current(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageA(Current(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        Mouse(Current(), WM_LBUTTONDOWN, from, MK_LBUTTON);
    }

    WORD Placement() const { return TBGETORIENTATION(bar, nullptr, nullptr); }
};

TEST_F(Dragging, TheOwnerDecidesWhereTheBarLands)
{
    // This drag may float but is refused at its end with 0; the next is refused by its target.
    DragBar({300, 10}, {300, 110}, TBDRAG_FLOAT, 0);
    DragBar({300, 10}, {300, 110}, TBDRAG_NOMOVE);
    EXPECT_EQ(Placement(), TBPLACE_TOP);

    events.clear();
    DragBar({300, 10}, {300, 110}, TBDRAG_FLOAT);
    EXPECT_EQ(TakeCodes(), (Codes{TBEV_DRAGSTART, TBEV_DRAGQUERY, TBEV_DRAGEND, TBEV_PLACECHANGED}));
    EXPECT_EQ(Placement(), TBPLACE_FLOATING);
    // Gripped at y 10 and dropped at y 110, the bar has its top at 100.
    EXPECT_EQ(BarBox()[1], 100);
    const int middle = (BarBox()[0] + BarBox()[2]) / 2;
    EXPECT_NEAR(middle, 300, 1);

    DragBar({50, 8}, ToClient(Current(), {115, 150}), TBDRAG_LEFT);
    EXPECT_EQ(Placement(), TBPLACE_LEFT);
    EXPECT_EQ(BarBox()[0], 0);
    EXPECT_EQ(BarBox()[2], 31);
    EXPECT_FALSE(IsWindowVisible(TBGETWINHANDLE(bar, TBWINDOW_FRAME)));
}

TEST_F(Dragging, AWideControlKeepsTheBarFromTheSidesUntilItIsReplaced)
{
    TBADDSTOCKCOMBO(bar, 5, MAKELONG(0, 8), 0, TBGROUP_START, 0);
    DragBar({400, 10}, {10, 110}, TBDRAG_LEFT, 0);
    // The combo does not fit a bar at the side, so the owner's TBDRAG_LEFT ends as a float. The
    // verdict of 0 leaves the bar docked for the next drag.
    EXPECT_EQ(events.back().extra, TBDRAG_FLOAT);
    EXPECT_EQ(TakeCodes(), (Codes{TBEV_DRAGSTART, TBEV_DRAGQUERY, TBEV_FLOATSTART, TBEV_DRAGEND}));

    TBSELECT(bar, 5, TRUE);
    const TBCTLDESC replace{.insertMode = TBINSERT_REPLACE};
    TBADDCTL(bar, TBKIND_BUTTON, 5, &replace);
    EXPECT_FALSE(TBSELECT(bar, 0, FALSE));
    DragBar({400, 10}, {10, 110}, TBDRAG_LEFT);
    EXPECT_EQ(Placement(), TBPLACE_LEFT);
}

TEST_F(Dragging, LosingTheMouseCancelsTheDrag)
{
    Mouse(bar, WM_LBUTTONDOWN, {300, 10});
    ReleaseCapture();
    // The message still says that the button is down, so only the lost capture keeps a
    // TBEV_DRAGQUERY from following.
    Mouse(bar, WM_MOUSEMOVE, {300, 100}, MK_LBUTTON);
    EXPECT_EQ(TakeCodes(), Codes{TBEV_DRAGSTART});
}

TEST_F(Dragging, UnlockedControlsMoveOrLeave)
{
    TBSETCTLLOCK(bar, FALSE);
    Drag(bar, {80, 10}, {{30, 12}});
    // x 80 lies on button 4 and x 30 on button 2, before which it is put; the row keeps its
    // length.
    EXPECT_EQ(Order(), (Ids{1, 4, 2, 3}));
    EXPECT_EQ(Place(4), (Box{27, 3, 50, 25}));
    EXPECT_EQ(Place(3)[2], 97);

    TBSELECT(bar, 4, TRUE);
    Drag(bar, {40, 10}, {{40, 150}});
    EXPECT_EQ(TakeCodes(), Codes{TBEV_CTLDRAGGEDOFF});
    EXPECT_EQ(Order(), (Ids{1, 2, 3}));
    EXPECT_EQ(Place(3)[2], 74);
    EXPECT_FALSE(TBSELECT(bar, 0, FALSE));
}

TEST_F(Dragging, AToolboxIsResizedInWholeColumns)
{
    MakeBar(TBPLACE_TOOLBOX, {50, 50}, 2);
    AddButtons({1, 2, 3, 4});
    EXPECT_FALSE(IsWindowVisible(bar));
    const LONG right = ClientRect(Current()).right - 1;
    DragEdge({right, 30}, {right + 50, 30});
    // A count of 0 only asks. The 50 pixels made room for two columns more than the 2 at the
    // start.
    EXPECT_EQ(TBSETTOOLBOXCOLS(bar, 0), 4);
    EXPECT_EQ(Place(4)[1], Place(1)[1]);

    const LONG bottom = ClientRect(Current()).bottom - 1;
    DragEdge({30, bottom}, {30, bottom + 600});
    // However tall the toolbox is pulled, one column remains.
    EXPECT_EQ(TBSETTOOLBOXCOLS(bar, 0), 1);
}

TEST_F(Dragging, TheFramesMenuPinsAndClosesIt)
{
    MakeBar(TBPLACE_FLOATING, {50, 50});
    AddButtons({1, 2, 3});
    EXPECT_EQ(SendMessageA(Current(), WM_NCHITTEST, 0, MAKELPARAM(190, 108)), HTCAPTION);

    // Wine leaves an owned window topmost when no other window stands between it and its owner.
    const OwnedWindow between(
        CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    const auto staysOnTop = [this] { return (GetWindowLongA(Current(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_TRUE(staysOnTop());
    // Posted first, because the system key opens a menu with a message loop of its own, which then
    // takes this letter as the choice.
    PostMessageA(Current(), WM_CHAR, 's', 0);
    SendMessageA(Current(), WM_SYSCHAR, VK_SPACE, MAKELPARAM(1, KF_ALTDOWN));
    PumpMessages();
    // The call returns the former setting, so FALSE shows that the menu had switched it off.
    EXPECT_FALSE(TBSETSTAYONTOP(bar, MAKELONG(TRUE, FALSE)));
    EXPECT_TRUE(staysOnTop());
    Mouse(Current(), WM_LBUTTONDBLCLK, {6, 6});
    EXPECT_EQ(TakeCodes(), (Codes{TBEV_STAYONTOP, TBEV_HIDDEN}));
    EXPECT_FALSE(TBISVISIBLE(bar));
}
} // namespace
