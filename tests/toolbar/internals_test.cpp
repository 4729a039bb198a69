// What no export can reach: other times of day, and a Windows without the three-dimensional look.
#include <gtest/gtest.h>

#include "toolbar/faces.h"
#include "toolbar/library.h"
#include "toolbar/status/clock.h"

namespace
{
using namespace bars;

// The hour is passed on the 24-hour scale and the minute is 5 in each case; the twelve-hour
// formats turn hour 0 into 12 am and hour 13 into 1 pm.
TEST(Clock, WritesTheTimeInEachFormat)
{
    const struct
    {
        ClockFormat format;
        int hour;
        const char* text;
        // The width does not follow the hour: "1:05 pm" and "12:05 am" both expect 9.
        int characters;
    } cases[] = {
        {{}, 0, "12:05 am", 9},        {{}, 12, "12:05 pm", 9},
        {{}, 13, "1:05 pm", 9},        {{false, true, ".", "vorm", "n"}, 9, "09.05 vorm", 12},
        {{true, false}, 0, "0:05", 9}, {{true, true}, 23, "23:05", 10},
    };
    for (const auto& [format, hour, text, characters] : cases)
    {
        EXPECT_EQ(format.Text(hour, 5), text);
        EXPECT_EQ(format.Characters(), characters) << text;
    }
}

TEST(ClassicLook, LeavesTheCornersOfAButtonOut)
{
    const Canvas canvas(SIZE{24, 22});
    const RECT rect{0, 0, 24, 22};
    for (const bool modern : {false, true})
    {
        const ScopedValue look(g_systemHas3dLook, modern);
        // Both passes share one canvas, so it must turn white again before each drawing, or a
        // skipped corner would show the pass before.
        Fill(canvas.Get(), rect, WHITE);
        FacePainter().Draw(canvas.Get(), rect, {});
        EXPECT_EQ(GetPixel(canvas.Get(), 0, 0), modern ? BLACK : WHITE);
    }
}
} // namespace
