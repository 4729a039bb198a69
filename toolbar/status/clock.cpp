/*
 * Keeps one formatted time for the status bars that show a clock. JoinClock and LeaveClock
 * maintain the list of bars, and RestartTimer runs the timer just while that list has entries.
 * Each tick formats the time anew and has the bars redrawn if the text differs. Painting then
 * fetches the shared string through ClockText.
 */
#include "toolbar/status/clock.h"

#include <algorithm>

#include "support/text.h"
#include "toolbar/status/status_bar.h"

namespace bars
{
namespace
{
constexpr char INTERNATIONAL[] = "intl";
constexpr UINT TICK_MILLISECONDS = 2000;
constexpr int NOON = 12;

struct
{
    std::vector<SBOBJECT*> bars;
    UINT_PTR timer = 0;
    ClockFormat format;
    std::string text;
} g_clock;

// The size passed counts the terminator, hence longest + 1, while the returned length leaves it
// out. A longer profile value is cut to `longest` characters.
std::string ReadText(const char* key, const std::string& fallback, size_t longest)
{
    std::string text(longest, '\0');
    text.resize(GetProfileStringA(INTERNATIONAL, key, fallback.c_str(), text.data(), static_cast<DWORD>(longest + 1)));
    return text;
}

void UpdateText()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::string text = g_clock.format.Text(now.wHour, now.wMinute);
    // Most ticks fall within the same minute and stop here, which spares the bars a redraw.
    if (text == g_clock.text)
        return;
    g_clock.text = text;
    for (const SBOBJECT* bar : g_clock.bars)
        bar->RedrawClocks();
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Guarded(UpdateText);
}

void RestartTimer()
{
    if (g_clock.timer)
        KillTimer(nullptr, g_clock.timer);
    g_clock.timer = g_clock.bars.empty() ? 0 : SetTimer(nullptr, 0, TICK_MILLISECONDS, OnTick);
    // Without a timer the list is emptied, so a later JoinClock for the same bar passes the
    // duplicate check and tries again.
    if (!g_clock.timer)
        g_clock.bars = {};
}
} // namespace

ClockFormat ClockFormat::FromProfile()
{
    constexpr size_t LONGEST_SUFFIX = 4;
    const ClockFormat defaults;
    return {GetProfileIntA(INTERNATIONAL, "iTime", 0) != 0, GetProfileIntA(INTERNATIONAL, "iTLZero", 0) != 0,
            ReadText("sTime", defaults.separator, 1), ReadText("s1159", defaults.morning, LONGEST_SUFFIX),
            ReadText("s2359", defaults.afternoon, LONGEST_SUFFIX)};
}

int ClockFormat::Characters() const
{
    constexpr int DIGITS_AND_BLANK = 6;
    return DIGITS_AND_BLANK + leadingZero + static_cast<int>(std::max(morning.size(), afternoon.size())) + 1;
}

std::string ClockFormat::Text(int hour, int minute) const
{
    // Maps hours to 1 to 12: 0 gives 11 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
    const int shownHour = twentyFourHours ? hour : (hour + NOON - 1) % NOON + 1;
    const std::string time = Format("%0*d%s%02d", leadingZero ? 2 : 1, shownHour, separator.c_str(), minute);
    return twentyFourHours ? time : time + ' ' + (hour < NOON ? morning : afternoon);
}

const std::string& ClockText()
{
    return g_clock.text;
}

void JoinClock(SBOBJECT& bar)
{
    if (std::ranges::count(g_clock.bars, &bar))
        return;
    // Brings the text up to date before the bar is listed, so its first paint finds a current
    // time.
    OnClockSettingsChanged();
    g_clock.bars.push_back(&bar);
    RestartTimer();
}

void LeaveClock(SBOBJECT& bar)
{
    if (std::erase(g_clock.bars, &bar))
        RestartTimer();
}

void OnClockSettingsChanged()
{
    g_clock.format = ClockFormat::FromProfile();
    UpdateText();
}
} // namespace bars
