// The time of day for status bars: one text and one timer for all of them.
#pragma once

#include <windows.h>

#include <string>

namespace bars
{
class SBOBJECT;

struct ClockFormat
{
    bool twentyFourHours = false;
    bool leadingZero = false;
    std::string separator = ":";
    std::string morning = "am";
    std::string afternoon = "pm";

    static ClockFormat FromProfile();

    int Characters() const;
    std::string Text(int hour, int minute) const;
};

const std::string& ClockText();

// A bar that has joined hears of each new minute. Joining or leaving twice does no harm.
void JoinClock(SBOBJECT& bar);
void LeaveClock(SBOBJECT& bar);
void OnClockSettingsChanged();
} // namespace bars
