// The window messages with which a cube drives a Guide control, the layout window of the suite's other programs.
// Handles and texts in a message are lent: the control copies what it keeps.
#pragma once

#include <windows.h>

// Sequences and moves. Nonzero from a move, a swap, GUIDE_FINISH_SETUP or GUIDE_APPLY means "taken".
inline constexpr UINT GUIDE_MOVE_NODE = WM_USER + 7;
inline constexpr UINT GUIDE_SWAP_NODES = WM_USER + 8;
inline constexpr UINT GUIDE_FINISH_SETUP = WM_USER + 9;
inline constexpr UINT GUIDE_BEGIN_CHANGE = WM_USER + 11;
inline constexpr UINT GUIDE_SET_MEASURE_FLAGS = WM_USER + 12;
inline constexpr UINT GUIDE_APPLY = WM_USER + 13;
inline constexpr UINT GUIDE_SWAP_EDGES = WM_USER + 15; // wParam: 0 across and down, 1 across and page, 2 down and page
inline constexpr UINT GUIDE_KEEP_SELECTION = WM_USER + 17;
inline constexpr UINT GUIDE_OPEN_SEQUENCE = WM_USER + 30;

// Choosing the node that the next messages concern.
inline constexpr UINT GUIDE_CHOOSE_SOURCE = WM_USER + 37;    // wParam: 1 the source of a move follows, 0 its target
inline constexpr UINT GUIDE_CHOOSE_DIMENSION = WM_USER + 40; // lParam: its name
inline constexpr UINT GUIDE_CHOOSE_NODE = WM_USER + 56;      // wParam: position on the edge, from 1
inline constexpr UINT GUIDE_CHOOSE_EDGE = WM_USER + 110;     // wParam: DDC edge code
inline constexpr UINT GUIDE_CHOOSE_SEGMENT = WM_USER + 184;  // wParam: 1

// Handing over; lParam is a data-manager handle unless noted.
inline constexpr UINT GUIDE_SET_SELECTION = WM_USER + 39;
inline constexpr UINT GUIDE_SET_FORMAT_SELECTION = WM_USER + 42;
inline constexpr UINT GUIDE_SET_ATTRIBUTE_MASK = WM_USER + 46; // lParam: the mask
inline constexpr UINT GUIDE_SET_ATTRIBUTE_SELECTION = WM_USER + 48;
inline constexpr UINT GUIDE_SET_MEASURE_SELECTION = WM_USER + 58;
inline constexpr UINT GUIDE_SET_CACHE_SCRIPT = WM_USER + 74;
inline constexpr UINT GUIDE_SET_AGGREGATE_SCRIPTS = WM_USER + 76;
inline constexpr UINT GUIDE_SET_LIMIT_SCRIPT = WM_USER + 144;
inline constexpr UINT GUIDE_SET_PAGE = WM_USER + 100; // lParam: the page element

// Passed through for the cube's caller.
inline constexpr UINT GUIDE_SET_MODE = WM_USER + 44;
inline constexpr UINT GUIDE_SET_RANGE = WM_USER + 51; // lParam: GuideRange*
inline constexpr UINT GUIDE_SET_MARK = WM_USER + 52;  // lParam: GuideRange*

// Questions.
inline constexpr UINT GUIDE_GET_LINE = WM_USER + 53; // wParam: buffer size, lParam: GuideLineRequest*; 0 = no such line
inline constexpr UINT GUIDE_HAS_LINES = WM_USER + 54;
inline constexpr UINT GUIDE_GET_PAGE = WM_USER + 99;
inline constexpr UINT GUIDE_GET_INDEX_LIST = WM_USER + 231; // the selected values, lent
inline constexpr UINT GUIDE_GET_LABEL_TEXT = WM_USER + 232; // a new text, which the asking node then owns

// wParam of GUIDE_SET_MEASURE_FLAGS.
inline constexpr WPARAM GUIDE_HAS_MEASURES = 1;
inline constexpr WPARAM GUIDE_HAS_FORMATS = 2;

struct GuideRange
{
    long fields[4];
};

struct GuideLineRequest
{
    short mode; // 0 or -1
    short line;
    char* buffer;
};
