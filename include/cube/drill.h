// The arguments of a drill, and the record from which the selector's language library words its description.
#pragma once

#include <windows.h>

#include <cstddef>

// Any other mode is sent as DRILL_SELECT, but adds a step to the selection instead of replacing it.
inline constexpr short DRILL_SELECT = 1;
inline constexpr short DRILL_ADD = 2;
inline constexpr short DRILL_KEEP = 3;
inline constexpr short DRILL_REMOVE = 4;

// Any other depth is a number of levels, counted from the drilled value.
inline constexpr short DRILL_TO_LOWEST_LEVEL = 9999;
inline constexpr short DRILL_TO_TOP_LEVEL = -9999;

// The texts are lent by the caller.
struct DrillRecord
{
    long mode;
    const char* values;    // the value's label when the dimension has one
    const char* hierarchy; // the hierarchy's label when it has one
    const char* levelLabel;
    short depth;
    BOOL flag;
    short levelKind; // 1 to 3
};

static_assert(sizeof(void*) != 4 || (offsetof(DrillRecord, depth) == 16 && offsetof(DrillRecord, levelKind) == 24));
