/*
 * Drives the tab control of VNFOLDER.DLL through window messages and checks its answers, its
 * notifications and its child pages. Before each test the fixture checks that the library loaded,
 * creates a visible parent and puts one control in it. The helpers act on whatever window
 * `control` holds at the time, while the parent logs the notifications it hears. Clicks and keys
 * are sent, not posted, so the control has dealt with them when the helper returns.
 */
#include <gtest/gtest.h>

#include "include/vnfolder.h"
#include "support/handles.h"
#include "support/window.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"

namespace
{
constexpr int CONTROL_ID = 77;

// A notification's code, and the last tab as the parent sees it then.
using Notices = std::vector<std::pair<int, LRESULT>>;

// Logs the control's WM_COMMAND notifications and hands other messages to Window. It asks the
// control for its last tab while the notification is still running, so the log pairs each code
// with the state at that moment.
class Parent : public Window
{
public:
    Notices notices;
    std::function<void()> onNotice;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COMMAND || LOWORD(wParam) != CONTROL_ID)
            return Window::OnMessage(message, wParam, lParam);
        notices.emplace_back(HIWORD(wParam), SendMessageA(reinterpret_cast<HWND>(lParam), TABMSG_GETLASTTAB, 0, 0));
        // The action is taken out before it runs, so a notification that it causes itself, such as
        // TABN_DELETE, does not start it again.
        if (const auto action = std::exchange(onNotice, nullptr))
            action();
        return 0;
    }
};

class TabControl : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library);
        Window::RegisterWindowClass("TabParent");
        ASSERT_TRUE(parent.Create("TabParent", {.style = WS_POPUP | WS_VISIBLE, .bounds = {20, 20, 520, 300}}));
        CreateControl(0);
    }

    void CreateControl(int top)
    {
        // A second call leaves the first control in the parent and only points `control` at the
        // new one; both carry CONTROL_ID.
        control = CreateWindowA(TAB_CONTROL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, top, 500, 140, parent.Handle(),
                                reinterpret_cast<HMENU>(CONTROL_ID), nullptr, nullptr);
        ASSERT_TRUE(control);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(control, message, wParam, lParam);
    }

    LRESULT Send(UINT message, WPARAM wParam, void* record) const
    {
        return Send(message, wParam, reinterpret_cast<LPARAM>(record));
    }

    LRESULT Add(std::string text, WORD row = 0, bool enabled = true, HWND page = nullptr) const
    {
        // The text is taken by value to give the record a writable buffer that lives until the
        // message has been handled.
        TABDESC tab{.text = text.data(), .enabled = enabled, .window = page, .row = row};
        return Send(TABMSG_ADDTAB, 0, &tab);
    }

    RECT RectOf(WORD id) const
    {
        RECT rect{};
        EXPECT_EQ(Send(TABMSG_GETTABRECT, id, &rect), 1);
        return rect;
    }

    HWND PageOf(WORD id) const
    {
        TABDESC tab{.mask = TABMASK_WINDOW};
        Send(TABMSG_GETTABINFO, id, &tab);
        return tab.window;
    }

    LRESULT Click(WORD id) const
    {
        // The point lies 9 pixels inside the tab's top left corner, and is looked up at each click
        // because a selection can move the rows.
        return Send(WM_LBUTTONDOWN, 0, MAKELPARAM(RectOf(id).left + 9, RectOf(id).top + 9));
    }
    LRESULT Selection() const { return Send(TABMSG_GETCURSEL); }

    LRESULT Press(int key) const
    {
        Send(WM_KEYDOWN, key);
        return Selection();
    }

    OwnedModule library{LoadLibraryA("VNFOLDER.DLL")};
    Parent parent;
    HWND control = nullptr;
};

TEST_F(TabControl, NumbersTabsWithoutRepeatsAndSelectsTheFirstEnabledOne)
{
    EXPECT_EQ(Add("One", 0, false), 1);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(Add("Two"), 2);
    EXPECT_EQ(Add("Three"), 3);
    EXPECT_EQ(Send(TABMSG_SETCURSEL, 9), -1);
    EXPECT_EQ(Send(TABMSG_SETTABID, 2, 20), 1);
    EXPECT_EQ(Selection(), 20);
    EXPECT_EQ(Send(TABMSG_GETLASTTAB), 20);
    Send(TABMSG_DELETETAB, 1);
    // The next number is 4: neither the freed 1 nor one above the highest, 21.
    EXPECT_EQ(Add("Four"), 4);

    EXPECT_EQ(Send(TABMSG_DELETEALLTABS), 1);
    EXPECT_EQ(parent.notices, (Notices{{TABN_DELETE, 1}, {TABN_DELETE, 20}, {TABN_DELETE, 3}, {TABN_DELETE, 4}}));
    EXPECT_EQ(Send(TABMSG_GETTABCOUNT), 0);
    EXPECT_EQ(Send(TABMSG_GETLASTTAB), 0);
    EXPECT_EQ(Add("Again"), 1);
}

TEST_F(TabControl, ClicksNotifyAndKeysDoNot)
{
    Add("One");
    Add("Two", 0, false);
    Add("Three");
    EXPECT_EQ(Click(2), 0);
    EXPECT_EQ(Click(3), 1);
    EXPECT_EQ(GetFocus(), control);
    Click(3);
    EXPECT_EQ(Press(VK_LEFT), 1);
    // Left of the first tab wraps to the last; the press before this one skipped disabled tab 2.
    EXPECT_EQ(Press(VK_LEFT), 3);
    EXPECT_EQ(Press(VK_RIGHT), 1);
    EXPECT_EQ(Send(TABMSG_SETCURSEL, 2), 1);
    // SELCHANGING still sees tab 1 and SELCHANGE already sees tab 3. The keys and TABMSG_SETCURSEL
    // add nothing to the log.
    EXPECT_EQ(parent.notices, (Notices{{TABN_SELCHANGING, 1}, {TABN_SELCHANGE, 3}, {TABN_RESELECT, 3}}));
}

TEST_F(TabControl, OnlyTheSelectedPageShowsAndPagesGoWithTheirTabs)
{
    const HWND own =
        CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 9, 9, parent.Handle(), nullptr, nullptr, nullptr);
    Add("One");
    Add("Two", 0, true, own);
    Add("Three");
    Add("Four");
    EXPECT_EQ(GetParent(own), control);
    EXPECT_FALSE(IsWindowVisible(own));
    Click(3);
    EXPECT_FALSE(IsWindowVisible(PageOf(1)));
    RECT page{};
    GetClientRect(PageOf(3), &page);
    // One row of tabs leaves 474 of the control's 500 pixels; the three rows of the next test
    // leave 454, so each further row costs 10.
    EXPECT_EQ(page.right, 474);
    EXPECT_EQ(Send(TABMSG_GETPAGEWIDTH), 474);

    Send(TABMSG_DELETETAB, 2);
    EXPECT_FALSE(IsWindow(own));
    EXPECT_TRUE(IsWindowVisible(PageOf(3)));
    Send(TABMSG_DELETETAB, 3);
    EXPECT_EQ(Selection(), 1);
    Send(TABMSG_DELETETAB, 1);
    EXPECT_TRUE(IsWindowVisible(PageOf(4)));
    EXPECT_EQ(Send(TABMSG_DELETETAB, 1), 0);
}

TEST_F(TabControl, TheSelectedRowComesToTheFrontAndStaysWhole)
{
    for (const WORD row : {1, 2, 3})
        Add("Tab", row);
    Click(2);
    // The rows turn like a ring: with row 2 in front, row 3 stands behind it and row 1 farthest
    // from the page.
    EXPECT_GT(RectOf(2).top, RectOf(3).top);
    EXPECT_GT(RectOf(3).top, RectOf(1).top);
    Add("Tab", 1);
    EXPECT_EQ(RectOf(4).top, RectOf(1).top);
    EXPECT_EQ(RectOf(4).left, RectOf(1).right);
    EXPECT_EQ(Send(TABMSG_GETPAGEWIDTH), 454);
    // Keys follow the rows, not the order of adding: tab 4 closes row 1 and so comes just before
    // tab 2.
    EXPECT_EQ(Press(VK_LEFT), 4);
}

TEST_F(TabControl, AMaskNamesOneFieldOrAll)
{
    Add("One");
    char text[] = "Changed";
    TABDESC change{3, {4, 5}, text, 0, 6, -7, FALSE, FALSE, PageOf(1), 2};
    char read[5];
    TABDESC seen{.mask = TABMASK_ALL, .text = read, .textSize = 4};
    EXPECT_EQ(Send(TABMSG_SETTABINFO, 1, &change), 1);
    Send(TABMSG_GETTABINFO, 1, &seen);
    // Mask 3 is answered with 1, yet text, value and row stay as they were. The row given as 0
    // reads back as 1.
    EXPECT_EQ(std::tuple(std::string(read), seen.textSize, seen.value, seen.row), std::tuple("One", 3, 0, 1));

    change.mask = TABMASK_ALL;
    Send(TABMSG_SETTABINFO, 1, &change);
    // textSize is the room for characters going in and the length coming out. It came back as 3,
    // so it is set to 4 again; with its terminator, "Chan" then fills all 5 bytes of `read`.
    seen.textSize = 4;
    Send(TABMSG_GETTABINFO, 1, &seen);
    EXPECT_STREQ(read, "Chan");
    EXPECT_EQ(std::tuple(seen.position.y, seen.value, seen.longValue, seen.enabled, seen.row),
              std::tuple(5, 6, -7, 0, 2));
    EXPECT_EQ(Send(TABMSG_GETTABINFO, 2, &seen), 0);
}

TEST_F(TabControl, TabsShrinkOnlyWithANewFont)
{
    Add("A");
    Add("A much longer text");
    const LRESULT wide = Send(TABMSG_GETTABWIDTH, 1);
    Send(TABMSG_DELETETAB, 2);
    Send(TABMSG_SETTABHEIGHT, 1, 40);
    char face[LF_FACESIZE];
    TABFONTDESC font{face, sizeof face};
    Send(TABMSG_GETFONT, 0, &font);
    EXPECT_EQ(font.pointSize, 8);
    // Setting the font that is already in use succeeds but measures nothing anew, so the width of
    // the deleted long tab and the height of 40 remain.
    EXPECT_EQ(Send(TABMSG_SETFONT, 0, &font), 1);
    EXPECT_EQ(Send(TABMSG_GETTABWIDTH, 1), wide);
    EXPECT_EQ(Send(TABMSG_GETTABHEIGHT, 1), 40);

    font.pointSize = 9;
    Send(TABMSG_SETFONT, 0, &font);
    // The larger font still gives narrower tabs, because now only "A" is measured.
    EXPECT_LT(Send(TABMSG_GETTABWIDTH, 1), wide);
    EXPECT_LT(Send(TABMSG_GETTABHEIGHT, 1), 40);
}

TEST_F(TabControl, KeepsEachColourApart)
{
    const struct
    {
        UINT get, set;
        COLORREF initial, changed;
    } colors[] = {
        {TABMSG_GETBKCOLOR, TABMSG_SETBKCOLOR, RGB(192, 192, 192), RGB(255, 0, 0)},
        {TABMSG_GETALTCOLOR, TABMSG_SETALTCOLOR, RGB(255, 0, 255), RGB(0, 255, 0)},
        {TABMSG_GETTEXTCOLOR, TABMSG_SETTEXTCOLOR, RGB(0, 0, 0), RGB(0, 0, 255)},
        {TABMSG_GETSELTEXTCOLOR, TABMSG_SETSELTEXTCOLOR, RGB(0, 0, 0), RGB(0, 255, 255)},
    };
    // Colours changed in earlier rounds stay changed. Both text colours start black, so if they
    // shared one value the last round would read blue where it expects black.
    for (const auto& [get, set, initial, changed] : colors)
    {
        EXPECT_EQ(Send(get), static_cast<LRESULT>(initial)) << get;
        EXPECT_EQ(Send(set, 0, static_cast<LPARAM>(changed)), 1) << set;
        EXPECT_EQ(Send(get), static_cast<LRESULT>(changed)) << get;
    }
}

TEST_F(TabControl, SurvivesAParentThatDeletesInsideANotification)
{
    for (const char* text : {"One", "Two", "Three"})
        Add(text);
    // This runs inside TABN_SELCHANGING: tab 2 is gone before the selection can reach it, and tab
    // 1 keeps it.
    parent.onNotice = [this] { Send(TABMSG_DELETETAB, 2); };
    Click(2);
    EXPECT_EQ(Selection(), 1);
    parent.onNotice = [this] { DestroyWindow(control); };
    Click(3);
    EXPECT_FALSE(IsWindow(control));
}

TEST_F(TabControl, DrawsBothStyles)
{
    for (const char* text : {"Format", "Setup", "Database"})
        Add(text);
    Add("Disabled", 0, false);
    Click(2);

    // The second control starts where the first, 140 pixels high, ends, so one picture holds both.
    // From here on the helpers reach only the new one.
    CreateControl(140);
    EXPECT_EQ(Send(TABMSG_SETSTYLE, 3), 0);
    EXPECT_EQ(Send(TABMSG_SETSTYLE, OPAQUE), 1);
    EXPECT_EQ(Send(TABMSG_GETSTYLE), OPAQUE);
    Send(TABMSG_SETSELTEXTCOLOR, 0, RGB(0, 0, 128));
    for (const char* text : {"Time", "Product", "Geography"})
        Add(text, 1);
    for (const char* text : {"Sales", "Units"})
        Add(text, 2);
    PumpMessages();
    SaveWindowPicture(parent.Handle(), "tab_control");
}
} // namespace
