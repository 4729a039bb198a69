/*
 * Checks the status bar's sections, section sets, clicks, meter and clock. The fixture adds a
 * status bar to the window that Owner has made and collects its events in a vector of its own,
 * whose address travels as the callback's user value. Section and BluePixels turn clicks and
 * painted pixels into numbers that the tests can compare. The toolbar of the base fixture stays in
 * the window but is not used.
 */
#include <cstring>

#include "tests/toolbar/owner.h"

namespace
{
class StatusBar : public Owner
{
protected:
    StatusBar()
    {
        SBSETCALLBACK(status, Hear, reinterpret_cast<LPARAM>(&heard));
        // Sets 5 pixels between neighbouring sections, which the tests below count on.
        SBSETBORDERS(status, MAKELONG(5, -1), -1);
        SBSHOW(status, TRUE);
    }

    static LRESULT WINAPI Hear(UINT, SBEVENT* event)
    {
        reinterpret_cast<std::vector<SBEVENT>*>(event->userValue)->push_back(*event);
        return 0;
    }

    static LRESULT WINAPI DestroyBar(UINT, SBEVENT* event) { return DestroyWindow(event->bar); }

    // The section's rectangle in the bar, as a click on it reports it.
    RECT Section(short id)
    {
        // Clicks along the bar in steps of 3 until the wanted section answers. This empties the
        // recorded events each time, so a test must read its own events before it calls Section.
        for (LONG x = 0; x < 600; x += 3)
        {
            heard.clear();
            Mouse(status, WM_RBUTTONDOWN, {x, 10});
            if (!heard.empty() && heard[0].id == id)
                return RectAt(ToClient(status, TopLeft(heard[0].rect)), SizeOf(heard[0].rect));
        }
        return {};
    }

    int BluePixels() const
    {
        int count = 0;
        for (LONG x = 0; x < 600; ++x)
            count += PixelAt(status, {x, SBGETHEIGHT(status) / 2}) == RGB(0, 0, 255);
        return count;
    }

    std::vector<SBEVENT> heard;
    // Initialized after the base class, because it needs the owner's window.
    HWND status = SBCREATE(window.Get(), 0, 0, nullptr, nullptr);
};

TEST_F(StatusBar, TheSpringTakesWhatIsLeftDownToItsMinimum)
{
    SBSECTIONDEF sections[] = {{SBKIND_LEFT, 0, SBPLACE_LEFT, 6, 0, 1},
                               {SBKIND_LEFT, SBSTYLE_SPRING, SBPLACE_CENTER, 10, 0, 2},
                               {SBKIND_CENTER, SBSTYLE_SPRING, SBPLACE_RIGHT, 0, 0, 4},
                               {SBKIND_RIGHT, 0, SBPLACE_RIGHT, 4, 0, 3}};
    EXPECT_TRUE(SendMessageA(status, SBMSG_ADDSECTIONS, 4, reinterpret_cast<LPARAM>(sections)));
    // The call writes back into the caller's array: the spring gets its real width, and the
    // section with id 4 loses its spring style.
    EXPECT_EQ(sections[1].width, 150);
    EXPECT_EQ(sections[2].style, 0);
    EXPECT_EQ(SBREPOSITION(status), 299 - SBGETHEIGHT(nullptr));
    EXPECT_EQ(Section(1).left, 8);
    EXPECT_EQ(Section(2).left, Section(1).right + 5);
    EXPECT_EQ(Section(2).right, Section(3).left - 5);
    // Right-hand sections are laid from the edge inwards in the order given, so id 4 ends at 600 -
    // 8 and id 3 lies to its left.
    EXPECT_EQ(Section(4).right, 592);

    // Measures a character by section 1, so that the expected minimum follows the font in use.
    const LONG character = (Width(Section(1)) - 2) / 8;
    // Narrows the owner to 100 pixels, too little for the sections, which pushes the spring down
    // to its minimum.
    PlaceWindow(window.Get(), {100, 50, 200, 350});
    SBREPOSITION(status);
    EXPECT_EQ(Width(Section(2)), 11 * character + 2);
    EXPECT_EQ(Section(3).left, Section(2).right + 5);
}

TEST_F(StatusBar, FiveSetsKeepTheirOwnSections)
{
    SBADDSECTION(status, 5, 1, SBKIND_LEFT, SBPLACE_RIGHT);
    EXPECT_TRUE(SBSETTEXT(status, 1, "Refreshing"));
    for (const int id : {11, 12, 13, 14})
        SBSETTEMPLATE(status, id);
    // The first set and 11 to 14 make five. A sixth is refused: the answer is the current 14,
    // which stays in force.
    EXPECT_EQ(SBSETTEMPLATE(status, 15), 14);
    EXPECT_EQ(SBGETTEMPLATE(status), 14);
    EXPECT_FALSE(SBISVALIDID(status, 1));

    // The width changes while another set is showing; set 0 must still fit when it returns, ending
    // at 400 - 8 = 392.
    PlaceWindow(window.Get(), {100, 50, 500, 350});
    SBREPOSITION(status);
    SBSETTEMPLATE(status, 0);
    EXPECT_STREQ(SBGETTEXT(status, 1), "Refre");
    EXPECT_EQ(Section(1).right, 392);
}

TEST_F(StatusBar, StatesStylesAndClicks)
{
    SBADDSECTION(status, 5, 1, SBKIND_NOBORDER, SBPLACE_LEFT);
    EXPECT_FALSE(SBSETTEXT(status, 1, "a"));
    EXPECT_EQ(SBSETCTLSTYLE(status, 1, SBKIND_RIGHT | SBKIND_RAISED), SBKIND_NOBORDER);
    EXPECT_EQ(SBSETCTLSTYLE(status, 1, 0), DWORD{SBKIND_RIGHT | SBKIND_RAISED});
    EXPECT_TRUE(SBSETTEXT(status, 1, "a"));

    heard.clear();
    Click(status, {12, 10});
    Drag(status, {12, 10}, {{300, 10}, {12, 10}});
    // The click gives a press and a release, the drag only a press: leaving the section cancels
    // the release, even though the button comes up over it again.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].code, SBEV_LBUTTONUP);
    EXPECT_EQ(heard[2].code, SBEV_LBUTTONDOWN);

    EXPECT_FALSE(SBSHOWSECTION(status, MAKELONG(FALSE, 1)));
    EXPECT_EQ(SBSETSECTSTATE(status, 1, 0), SBSTATE_HIDDEN | SBSTATE_ENABLED | SBSTATE_NORMAL);
    SBSETBORDERS(status, MAKELONG(-1, -1), 5);
    EXPECT_EQ(heard.back().rect.bottom, SBGETHEIGHT(nullptr) + 6);

    // Now the callback destroys the bar in the middle of its own click handling, which must end
    // without touching the bar again.
    SBSETCALLBACK(status, DestroyBar, 0);
    SBSHOWSECTION(status, MAKELONG(TRUE, 1));
    Click(status, {12, 10});
    EXPECT_FALSE(IsWindow(status));
}

TEST_F(StatusBar, AMeterCountsFromItsMinimumAndGivesItsSectionBack)
{
    SBADDSECTION(status, 30, 1, SBKIND_LEFT, SBPLACE_LEFT);
    // Turning the meter off before it is on, and on twice, must not disturb the saved style: a
    // single switch off later has to bring back SBKIND_LEFT.
    SBSETTOMETER(status, MAKELONG(FALSE, 1));
    SBSETTOMETER(status, MAKELONG(TRUE, 1));
    SBSETTOMETER(status, MAKELONG(TRUE, 1));
    SBSETMETERMINMAX(status, MAKELONG(50, 1), 100);
    const auto fill = [this](int value) {
        UpdateWindow(status);
        SBSETMETERVAL(status, MAKELONG(value, 1));
        return BluePixels();
    };
    EXPECT_EQ(fill(50), 0);
    const int half = fill(75);
    const int full = fill(100);
    EXPECT_GT(half, 0);
    EXPECT_NEAR(full, 2 * half, 10);
    // A value above the maximum counts as the maximum. Between the limits the fill starts at 50,
    // so 75 covers (75 - 50) / (100 - 50), or half.
    EXPECT_EQ(fill(30000), full);

    SBSETTOMETER(status, MAKELONG(FALSE, 1));
    EXPECT_EQ(BluePixels(), 0);
    EXPECT_EQ(SBSETCTLSTYLE(status, 1, 0), SBKIND_LEFT);
}

TEST_F(StatusBar, TheClockFollowsTheUsersSettings)
{
    SBADDSECTION(status, 0, 1, SBKIND_CLOCK, SBPLACE_RIGHT);
    SBADDSECTION(status, 8, 2, SBKIND_CENTER | SBKIND_RAISED, SBPLACE_RIGHT);
    SBADDSECTION(status, 0, 3, SBKIND_SEPARATOR, SBPLACE_RIGHT);
    SBADDSECTION(status, 8, 4, SBKIND_LEFT, SBPLACE_RIGHT);
    SBADDSECTION(status, 9, 5, MAKELONG(SBKIND_LEFT, SBSTYLE_SPRING), SBPLACE_LEFT);
    SBSETTEXT(status, 2, "DEMO");
    SBSETTEXT(status, 4, "Offline");
    SBSETSECTSTATE(status, 4, SBSTATE_GREY);
    SBSETTEXT(status, 5, "Retrieving data...");
    SaveWindowPicture(status, "status_bar");

    SBSETCTLSTYLE(status, 1, SBKIND_LEFT);
    // A new style leaves the section a clock, which writes its own text and refuses any other.
    EXPECT_FALSE(SBSETTEXT(status, 1, "noon"));

    char separator[8];
    GetProfileStringA("intl", "sTime", ":", separator, sizeof separator);
    WriteProfileStringA("intl", "sTime", "#");
    SendMessageA(status, WM_WININICHANGE, 0, 0);
    // SendMessageA returns after the bar has handled the change, so the user's own separator can
    // go back at once; the clock's text still shows the '#'.
    WriteProfileStringA("intl", "sTime", separator);
    EXPECT_NE(std::strchr(SBGETTEXT(status, 1), '#'), nullptr);
}
} // namespace
