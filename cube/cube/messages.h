// The messages that only cubes and edges use.
#pragma once

#include <cstddef>

#include "cube/messages.h"

// A text rather than an error: SetNodeSelection stores it when a script comes without a
// description.
inline constexpr UINT IDS_DEFAULT_SELECTION_DESCRIPTION = 1;
inline constexpr UINT MSG_VALIDATION_RUNNING = 64;
inline constexpr UINT MSG_NO_MEASURE_NODE = 454;
inline constexpr UINT MSG_MEASURE_NOT_RESOLVED = 466;
inline constexpr UINT MSG_FOLDER_NOT_MADE = 468;
inline constexpr UINT MSG_DIMENSIONS_NOT_COLLECTED = 469;
inline constexpr UINT MSG_DIMENSIONS_NOT_REGISTERED = 470;
inline constexpr UINT MSG_VARIABLES_NOT_REGISTERED = 471;
inline constexpr UINT MSG_TOO_FEW_DIMENSIONS = 472;
// Reported in addition to the error that the failed lookup has already raised, so one missing
// object can leave two entries.
inline constexpr UINT MSG_DIMENSIONS_NOT_RESOLVED = 473;
inline constexpr UINT MSG_EDGE_NOT_MADE = 475;
inline constexpr UINT MSG_NODE_NOT_MADE = 476;
inline constexpr UINT MSG_MEASURE_NODE_NOT_DEFINED = 478;
inline constexpr UINT MSG_NO_SOURCE_EDGE = 498;
inline constexpr UINT MSG_NO_TARGET_EDGE = 499;
// Fits reports this for across and down, and MSG_TOO_MANY_PAGES for the page edge, though the
// limit test is the same call.
inline constexpr UINT MSG_EDGE_TOO_LONG = 500;
inline constexpr UINT MSG_EDGES_NOT_SWAPPED = 501;
inline constexpr UINT MSG_NODE_NOT_FOUND = 502;
// The anchor is the node that a move is aimed at. MSG_NODE_NOT_FOUND is for the node that is to be
// moved.
inline constexpr UINT MSG_ANCHOR_NOT_FOUND = 503;
inline constexpr UINT MSG_NODES_NOT_SWAPPED = 504;
// Covers two refusals: moving the only node off across or down, and swapping an empty page edge
// with another edge.
inline constexpr UINT MSG_LAST_NODE_OF_EDGE = 505;
inline constexpr UINT MSG_NODE_NOT_MOVED = 506;
inline constexpr UINT MSG_AGGREGATES_NOT_NUMBERED = 806;
inline constexpr UINT MSG_NODE_MISSING = 807;
inline constexpr UINT MSG_EDGE_HOLDS_NO_NODE = 813;
inline constexpr UINT MSG_MARK_NOT_REMOVED = 817;
inline constexpr UINT MSG_UNKNOWN_PLACEMENT = 819;
inline constexpr UINT MSG_FOLDER_MISPLACED = 827;
inline constexpr UINT MSG_EDGES_NOT_BALANCED = 834;
// This and the next two are for negative numbers. Zero is a valid way to leave an edge out, and
// only three zeros together give MSG_ELEMENT_OUT_OF_RANGE.
inline constexpr UINT MSG_BAD_DOWN_ELEMENT = 838;
inline constexpr UINT MSG_BAD_ACROSS_ELEMENT = 839;
inline constexpr UINT MSG_BAD_PAGE_ELEMENT = 840;
inline constexpr UINT MSG_NO_SUCH_EDGE = 841;
inline constexpr UINT MSG_ARRAY_NOT_MADE = 842;
inline constexpr UINT MSG_ARRAY_NOT_LOCKED = 843;
inline constexpr UINT MSG_LABEL_ARRAY_TOO_SMALL = 844;
inline constexpr UINT MSG_LABELS_NOT_FILLED = 845;
inline constexpr UINT MSG_UNKNOWN_LABEL_KIND = 846;
inline constexpr UINT MSG_NO_SPAN = 847;
inline constexpr UINT MSG_ELEMENT_OUT_OF_RANGE = 848;
inline constexpr UINT MSG_NO_VALUE_COUNT = 849;
inline constexpr UINT MSG_NEITHER_OBJECT_NOR_SCRIPT = 857;
inline constexpr UINT MSG_TOO_MANY_PAGES = 863;
inline constexpr UINT MSG_DRILL_FAILED = 889;
inline constexpr UINT MSG_DATABASE_NOT_ATTACHED = 895; // %s: its name
inline constexpr UINT MSG_MEASURE_GONE = 898;          // %s: its name
inline constexpr UINT MSG_NO_PARENT = 899;
inline constexpr UINT MSG_TOO_FEW_EDGES = 903;
inline constexpr UINT MSG_EDGE_EMPTY = 904;
inline constexpr UINT MSG_DEFINITION_INVALID = 908;
inline constexpr UINT MSG_UNPAIRED_VALUE_LIST = 913;
// The kind could not be read at all. MSG_NOT_A_MEASURE is for a kind that was read and is not
// accepted.
inline constexpr UINT MSG_NO_OBJECT_KIND = 914;
inline constexpr UINT MSG_NOT_A_MEASURE = 915;
inline constexpr UINT MSG_MEASURE_WITHOUT_NAME = 916;
inline constexpr UINT MSG_MEASURE_DIMENSION_NOT_MOVED = 917;

// Fail, for operations that answer a pointer.
inline std::nullptr_t FailWithNull(UINT message, WORD location)
{
    // Answering nullptr_t lets one function end operations with different pointer types in a
    // single return statement.
    PushCubeError(message, location);
    return nullptr;
}
