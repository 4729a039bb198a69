/*
 * Exercises single controls on a toolbar: buttons, a combo, a text pane, dropped files and
 * tooltips. A test sends messages to the bar or calls the TB functions, then reads the control's
 * state and the events that the owner recorded. Where the owner has to reply, `answer` is set
 * first, since the reply is needed while the bar is still handling the message.
 */
#include <shlobj.h>

#include <cstring>

#include "tests/toolbar/owner.h"

namespace
{
using Controls = Owner;

TEST_F(Controls, ClicksChangeEachKindOfButtonInItsOwnWay)
{
    const struct
    {
        WORD kind;
        WORD style;
        Codes reported; // at the press and the release of two clicks
    } cases[] = {
        {TBBUTTON_PUSH, TBCS_UP, {2, 1, 2, 1}},     {TBBUTTON_TWOSTATE, TBCS_UP, {2, 16, 2, 1}},
        {TBBUTTON_RADIO, TBCS_UP, {16, 16, 16, 1}}, {TBBUTTON_TWOSTATE, TBCS_MIXED, {2, 16, 2, 1}},
        {TBBUTTON_PUSH, TBCS_DISABLED, {}},
    };
    for (const auto& [kind, style, reported] : cases)
    {
        MakeBar(TBPLACE_TOP);
        // The style travels in the low word and the kind in the high word.
        TBADDBUTTON(bar, 1, 0, nullptr, MAKELONG(style, kind), TBGROUP_START, nullptr);
        Click(bar, {10, 10});
        Click(bar, {10, 10});
        Codes states;
        // A two-state button, for example, reports 2 at the press and 16 at the release, then 2
        // and 1 for the second click. The disabled button reports nothing.
        for (const TBEVENT& event : events)
            states.push_back(event.extra);
        EXPECT_EQ(states, reported) << kind << ", " << style;
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Controls, AClickIsReportedInFullAndAPressCanBeTakenBack)
{
    TBADDBUTTON(bar, 1, 0, nullptr, MAKELONG(TBCS_CHECKED, TBBUTTON_TWOSTATE), TBGROUP_START, nullptr);
    TBSETTEMPLATE(bar, 2);
    // Template 4 is not taken: the answer is the 2 in force, which the events below still carry.
    EXPECT_EQ(TBSETTEMPLATE(bar, 4), 2);
    Drag(bar, {10, 10}, {{200, 10}});
    // The mouse was released away from the button, so the press does not toggle it; the release is
    // reported for the bar instead.
    EXPECT_EQ(TBGETCTLSTATE(bar, 1), TBCS_CHECKED);
    ASSERT_EQ(events.size(), 2u);
    // Events carry screen coordinates. Client x 10 is reported as 110, so the bar begins at 100
    // and the button, at client x 3, at 103.
    EXPECT_EQ(BoxOf(events[0].rect), (Box{103, 53, 127, 75}));
    EXPECT_EQ(events[0].point.x, 110);
    EXPECT_EQ(events[0].userValue, 77);
    EXPECT_EQ(events[0].layoutNumber, 2);
    EXPECT_EQ(events[0].placement, TBPLACE_TOP);
    EXPECT_EQ(events[1].id, TBID_TOOLBAR);

    events.clear();
    Mouse(bar, WM_LBUTTONDBLCLK, {200, 10});
    Mouse(bar, WM_LBUTTONUP, {200, 10});
    EXPECT_EQ(TakeCodes(), Codes{TBEV_LBUTTONDBLCLK});

    EXPECT_TRUE(TBENABLECTL(bar, 1, FALSE));
    EXPECT_EQ(TBSETCTLSTATE(bar, 1, TBCS_ENABLED | TBCS_HIDDEN), TBCS_CHECKEDDISABLED);
    // Enabling brings back the checked state, which the disabled button had kept.
    EXPECT_EQ(TBGETCTLSTATE(bar, 1), TBCS_CHECKED | TBCS_HIDDEN);
}

TEST_F(Controls, AReplacedButtonLetsGoOfTheMouseAndTheSelection)
{
    AddButtons({1, 2});
    TBSELECT(bar, 2, TRUE);
    Mouse(bar, WM_LBUTTONDOWN, Middle(2), MK_LBUTTON);
    EXPECT_EQ(GetCapture(), bar);
    const TBCTLDESC replace{.insertMode = TBINSERT_REPLACE};
    EXPECT_TRUE(TBADDCTL(bar, TBKIND_BUTTON, 2, &replace));
    // Replacing a button while it is pressed has to free both the mouse and the selection; the
    // release that follows then finds no press to finish, and the new button stays up.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(TBSELECT(bar, 0, FALSE));
    Mouse(bar, WM_LBUTTONUP, Middle(2));
    EXPECT_EQ(TBGETCTLSTATE(bar, 2), TBCS_UP);
}

TEST_F(Controls, WithoutACallbackTheParentGetsTheRegisteredMessage)
{
    // Static, because a lambda that converts to a WNDPROC cannot capture.
    static Codes heard;
    const WNDPROC listener = [](HWND parent, UINT message, WPARAM code, LPARAM record) WINAPI -> LRESULT {
        if (message == WM_USER + 9)
            heard.push_back(reinterpret_cast<TBEVENT*>(record)->code);
        return DefWindowProcA(parent, message, code, record);
    };
    SetWindowLongPtrA(window.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listener));
    TBSETCALLBACK(bar, nullptr, 0);
    TBREGISTERMSGID(bar, WM_USER + 9);
    // An id below WM_USER is refused and the one in force is returned, as the event heard under
    // WM_USER + 9 confirms.
    EXPECT_EQ(TBREGISTERMSGID(bar, WM_USER - 1), UINT{WM_USER + 9});
    TBSHOW(bar, FALSE);
    EXPECT_EQ(heard, Codes{TBEV_HIDDEN});
    EXPECT_EQ(TBGETEXTENT(window.Get()), 0u);
}

TEST_F(Controls, CombosPassMessagesAndCommandsAndFollowTheLock)
{
    TBADDSTOCKCOMBO(bar, 7, MAKELONG(0, 8), 0, TBGROUP_START, 0);
    const HWND combo = GetWindow(bar, GW_CHILD);
    // The low word holds the wParam for the combo and the high word the message itself.
    TBSENDMSG(bar, 7, MAKELONG(0, CB_ADDSTRING), reinterpret_cast<LPARAM>("Units"));
    EXPECT_EQ(TBSENDMSG(bar, 7, MAKELONG(-1, CB_FINDSTRING), reinterpret_cast<LPARAM>("Sales")), CB_ERR);
    EXPECT_EQ(TBSENDMSG(bar, 7, MAKELONG(0, CB_GETCOUNT), 0), 1);

    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(events.size(), 1u);
    // The event names the combo by its toolbar id, 7, although WM_COMMAND came with the child
    // window's own id.
    EXPECT_EQ(events[0].id, 7u);
    EXPECT_EQ(events[0].commandCode, CBN_SELCHANGE);
    EXPECT_TRUE(TBSETCTLLOCK(bar, FALSE));
    EXPECT_FALSE(IsWindowEnabled(combo));
}

TEST_F(Controls, APaneTakesAnyTextAndLetsTheOwnerPaint)
{
    TBADDTEXTPANE(bar, 1, MAKELONG(TBPANE_OWNERPAINT, 4), TBGROUP_START);
    answer = [](const TBEVENT& event) {
        return FillRect(event.context, &event.rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    };
    EXPECT_TRUE(TBSETCTLTEXT(bar, 1, std::string(5000, ' ').c_str()));
    EXPECT_EQ(PixelAt(bar, Middle(1)), RGB(0, 0, 0));
}

TEST_F(Controls, ADroppedFileNamesTheControlUnderIt)
{
    AddButtons({1});
    const struct
    {
        // The names must follow the header directly, since its offset field is sizeof head. The
        // zeros left over in the array of 20 end the list after the second name.
        DROPFILES head{sizeof head, {10, 10}};
        char names[20] = "C:\\A.TXT\0C:\\B.TXT\0";
    } drop;
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof drop);
    std::memcpy(GlobalLock(memory), &drop, sizeof drop);
    GlobalUnlock(memory);
    std::string name;
    // Each event overwrites `name`, so it would end as the second file if that one were reported
    // after the first.
    answer = [&](const TBEVENT& event) { return (name = event.fileName).size(); };
    SendMessageA(bar, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(name, "C:\\A.TXT");
    EXPECT_EQ(events.at(0).id, 1u);
}

TEST_F(Controls, FacesAreDrawnWithoutAnyBar)
{
    DestroyWindow(bar);
    const ClientDC context(window.Get());
    const RECT rect{0, 0, 24, 22};
    const auto draw = [&](WORD style) {
        return TBDRAWBUTTON(context.Get(), &rect, nullptr, 0, -1, style, "", nullptr);
    };
    const auto pixel = [&](int x, int y) { return GetPixel(context.Get(), x, y); };
    EXPECT_FALSE(draw(8));
    EXPECT_TRUE(draw(TBCS_UP));
    EXPECT_EQ(pixel(1, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(21, 5), 0x808080u);
    EXPECT_TRUE(draw(TBCS_CHECKED));
    EXPECT_EQ(pixel(1, 5), 0x808080u);
    // The checked face alternates white and 0xC0C0C0; the sum is the same whichever of the two
    // pixels comes first.
    EXPECT_EQ(pixel(8, 8) + pixel(9, 8), 0xFFFFFFu + 0xC0C0C0u);
    TBFADERECT(context.Get(), &rect);
    EXPECT_EQ(pixel(8, 0) + pixel(9, 0), 0xC0C0C0u);
}

TEST_F(Controls, TooltipsWaitOnceThenFollowUntilTheMouseLeaves)
{
    AddButtons({1, 2, 3});
    answer = [](const TBEVENT& event) { return reinterpret_cast<LRESULT>(event.id == 3 ? "" : "A tip"); };
    const auto tipShows = [] {
        const std::vector<HWND> tips = WindowsOfClass("vntbpopup");
        return !tips.empty() && IsWindowVisible(tips[0]);
    };
    EXPECT_EQ(TBENABLETOOLTIPS(bar, 150), -1);
    // The real cursor goes to the same spot as the message, because the tooltip also watches the
    // cursor: at the end, moving it away is enough to close the tip.
    SetCursorPos(110, 60);
    Mouse(bar, WM_MOUSEMOVE, {10, 10});
    EXPECT_FALSE(tipShows());
    ASSERT_TRUE(PumpUntil(tipShows));
    EXPECT_EQ(TakeCodes(), (Codes{TBEV_HOVERCHANGE, TBEV_TOOLTIPTEXT}));
    SaveWindowPicture(WindowsOfClass("vntbpopup")[0], "toolbar_tip");

    Mouse(bar, WM_MOUSEMOVE, {60, 10});
    EXPECT_FALSE(tipShows());
    // Once a tip has shown, the next one comes without the delay, even after button 3, whose empty
    // text showed none.
    Mouse(bar, WM_MOUSEMOVE, {40, 10});
    EXPECT_TRUE(tipShows());
    SetCursorPos(1200, 900);
    EXPECT_TRUE(PumpUntil([] { return WindowsOfClass("vntbpopup").empty(); }));
}

TEST_F(Controls, AnOwnerThatSwitchesTooltipsOffWhenAskedForATextGetsNoTooltip)
{
    AddButtons({1});
    answer = [this](const TBEVENT& event) {
        if (event.code == TBEV_TOOLTIPTEXT)
            TBENABLETOOLTIPS(bar, -1);
        return reinterpret_cast<LRESULT>("A tip");
    };
    // Without a delay the text is asked for during the mouse message itself, so the owner switches
    // tooltips off while one is being prepared.
    TBENABLETOOLTIPS(bar, 0);
    Mouse(bar, WM_MOUSEMOVE, {10, 10});
    EXPECT_EQ(TakeCodes(), (Codes{TBEV_HOVERCHANGE, TBEV_TOOLTIPTEXT}));
    EXPECT_TRUE(WindowsOfClass("vntbpopup").empty());
}
} // namespace
