/*
 * Locates places in the tour macro by text: a script line's number, the line a refusal names, and
 * the point where printed output gives way to the box that stopped it.
 */
#include "tests/system/tour_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/harness/files.h"

std::string TourPath()
{
    return SourcePath("samples\\tour.macro");
}

int LineOfTour(std::string_view start)
{
    const std::string tour = ReadWholeFile(TourPath());
    const size_t at = tour.find("\n" + std::string(start));
    EXPECT_NE(at, std::string::npos) << start;
    return static_cast<int>(std::count(tour.begin(), tour.begin() + static_cast<ptrdiff_t>(at) + 1, '\n')) + 1;
}

int LineOfRefusal(const std::string& refusal)
{
    const size_t open = refusal.find("tour.macro(");
    // atoi stops at the closing bracket, so "tour.macro(12): why" gives 12.
    return open == std::string::npos ? 0 : std::atoi(refusal.c_str() + open + std::strlen("tour.macro("));
}

std::string StoppingBox(const std::string& refusal)
{
    constexpr std::string_view unanswered = "nobody answers the message ";
    const size_t at = refusal.find(unanswered);
    return at == std::string::npos ? "" : refusal.substr(at + unanswered.size());
}

std::string PrintedBeforeBox(const std::string& played, const std::string& box)
{
    if (box.empty())
        return played;
    // Only the box's first line is sought; if it was not printed, find gives npos and substr keeps
    // everything.
    return played.substr(0, played.find(box.substr(0, box.find('\n'))));
}
