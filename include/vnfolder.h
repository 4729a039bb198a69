// The folder-tab control (VNFOLDER.DLL). Loading the library registers the window class; messages do the rest.
// The control owns its tabs' page windows, a caller's too, and destroys each with its tab.
#pragma once

#include <windows.h>

constexpr char TAB_CONTROL_CLASS[] = "VNTABCONTROL";

// A message that names an unknown tab changes nothing and answers 0, unless noted.
constexpr UINT TABMSG_GETBKCOLOR = WM_USER + 10;
constexpr UINT TABMSG_SETBKCOLOR = WM_USER + 11; // lParam: COLORREF, as for all colours
constexpr UINT TABMSG_GETTABCOUNT = WM_USER + 14;
constexpr UINT TABMSG_GETTABINFO = WM_USER + 15; // id, TABDESC*
constexpr UINT TABMSG_SETTABINFO = WM_USER + 16; // id, TABDESC*
constexpr UINT TABMSG_ADDTAB = WM_USER + 17;     // id or 0 for a free one, TABDESC*; answers the id
constexpr UINT TABMSG_DELETETAB = WM_USER + 18;  // id
constexpr UINT TABMSG_DELETEALLTABS = WM_USER + 19;
constexpr UINT TABMSG_GETTABRECT = WM_USER + 20; // id, RECT*
constexpr UINT TABMSG_GETCURSEL = WM_USER + 21;  // -1 for none
constexpr UINT TABMSG_SETCURSEL = WM_USER + 22;  // id; answers the previous id, 0 for none, -1 for an unknown tab
constexpr UINT TABMSG_GETTEXTCOLOR = WM_USER + 35;
constexpr UINT TABMSG_SETTEXTCOLOR = WM_USER + 36;
constexpr UINT TABMSG_GETALTCOLOR = WM_USER + 37;
constexpr UINT TABMSG_SETALTCOLOR = WM_USER + 38;
constexpr UINT TABMSG_ADJUSTRECT = WM_USER + 40;   // answers 0 and leaves the rectangle alone
constexpr UINT TABMSG_GETLASTTAB = WM_USER + 55;   // the tab last selected, enabled, disabled or deleted
constexpr UINT TABMSG_GETTABWIDTH = WM_USER + 56;  // id
constexpr UINT TABMSG_GETTABHEIGHT = WM_USER + 57; // id
constexpr UINT TABMSG_SETTABHEIGHT = WM_USER + 58; // any tab's id, the height of all rows
constexpr UINT TABMSG_GETSTYLE = WM_USER + 59;
constexpr UINT TABMSG_SETSTYLE = WM_USER + 60; // TRANSPARENT or OPAQUE, the background of the texts
constexpr UINT TABMSG_GETSELTEXTCOLOR = WM_USER + 61;
constexpr UINT TABMSG_SETSELTEXTCOLOR = WM_USER + 62;
constexpr UINT TABMSG_GETFONT = WM_USER + 63;  // lParam: TABFONTDESC*
constexpr UINT TABMSG_SETFONT = WM_USER + 64;  // lParam: TABFONTDESC*
constexpr UINT TABMSG_SETTABID = WM_USER + 65; // old id, new id
constexpr UINT TABMSG_GETPAGEWIDTH = WM_USER + 66;

// The parent gets WM_COMMAND with MAKEWPARAM(control id, code) and the control's window. Its answer is ignored.
constexpr WORD TABN_SELCHANGE = 10;
constexpr WORD TABN_SELCHANGING = 11;
constexpr WORD TABN_DELETE = 12;
constexpr WORD TABN_RESELECT = 13;

// A mask is exactly one of these; a combination names no field.
constexpr WORD TABMASK_TEXT = 1;
constexpr WORD TABMASK_VALUE = 2;
constexpr WORD TABMASK_LONG = 8;
constexpr WORD TABMASK_POSITION = 16;
constexpr WORD TABMASK_WINDOW = 32;
constexpr WORD TABMASK_ENABLED = 64;
constexpr WORD TABMASK_ALL = 127;

struct TABDESC
{
    WORD mask; // ignored when adding
    POINTS position;
    char* text;
    WORD textSize; // for reading: the room besides the terminator; receives the length copied
    WORD value;
    LPARAM longValue;
    WORD enabled;
    WORD updateNow; // for adding: lay out at once
    HWND window;    // for adding: null receives a new, empty page
    WORD row;       // only with TABMASK_ALL; 0 means 1
};

struct TABFONTDESC
{
    char* faceName;
    WORD size; // of the buffer with its terminator; for setting, the name's length
    short pointSize;
};
