// The status bars of VNBARS.DLL. An id names a section of the set that is shown; an unknown one gives 0.
// Setters answer the previous value. A parameter named `aAndB` is MAKELONG(a, b).
#pragma once

#include <windows.h>

constexpr char SB_STATUS_CLASS[] = "VNSTATBAR";

// wParam is the section's id, or for the first message the number of descriptors.
constexpr UINT SBMSG_ADDSECTIONS = WM_USER;
constexpr UINT SBMSG_SETTEXT = WM_USER + 1;
constexpr UINT SBMSG_SETTEXTCOLOR = WM_USER + 2;
constexpr UINT SBMSG_SETSECTSTATE = WM_USER + 3;
constexpr UINT SBMSG_GETHEIGHT = WM_USER + 4;
constexpr UINT SBMSG_REPOSITION = WM_USER + 5;
constexpr UINT SBMSG_GETTEXTLEN = WM_USER + 6;
constexpr UINT SBMSG_GETTEXT = WM_USER + 7;
constexpr UINT SBMSG_ISVALIDID = WM_USER + 8;
constexpr UINT SBMSG_SHOWSECTION = WM_USER + 9;

constexpr WORD SBKIND_LEFT = 0x0001;
constexpr WORD SBKIND_CENTER = 0x0002;
constexpr WORD SBKIND_RIGHT = 0x0004;
constexpr WORD SBKIND_CLOCK = 0x0008;
constexpr WORD SBKIND_FLUSHLEFT = 0x0010;
constexpr WORD SBKIND_GAP = 0x0400;
constexpr WORD SBKIND_HIDDEN = 0x0800;
constexpr WORD SBKIND_NOBORDER = 0x1000;
constexpr WORD SBKIND_RAISED = 0x2000;
constexpr WORD SBKIND_SEPARATOR = 0x4000;
constexpr WORD SBKIND_METER = 0x8000; // set by SBSETTOMETER only

constexpr WORD SBSTYLE_SPRING = 0x0002; // takes the space that is left over; one to a set
constexpr WORD SBSTYLE_SUNKEN = 0x0004; // for SBSETCTLSTYLE

constexpr WORD SBPLACE_LEFT = 1;
constexpr WORD SBPLACE_CENTER = 2;
constexpr WORD SBPLACE_RIGHT = 4; // a new section goes before the earlier ones

constexpr WORD SBSTATE_ENABLED = 0x01;
constexpr WORD SBSTATE_DISABLED = 0x02;
constexpr WORD SBSTATE_HIDDEN = 0x04;
constexpr WORD SBSTATE_SHOWN = 0x08;
constexpr WORD SBSTATE_NORMAL = 0x10;
constexpr WORD SBSTATE_GREY = 0x20;

constexpr WORD SBEV_LBUTTONDOWN = 1;
constexpr WORD SBEV_RBUTTONDOWN = 2;
constexpr WORD SBEV_LBUTTONUP = 3;
constexpr WORD SBEV_RBUTTONUP = 4;
constexpr WORD SBEV_LBUTTONDBLCLK = 5;
constexpr WORD SBEV_RBUTTONDBLCLK = 6;
constexpr WORD SBEV_RESIZED = 7; // the id is SBID_BAR, and `rect.bottom` the new height

constexpr short SBID_BAR = -2;

// Adding a section corrects its descriptor in the caller's array.
struct SBSECTIONDEF
{
    WORD kind;
    WORD style;
    WORD placement;
    short width; // in characters
    short minimumWidth;
    short id;
};

struct SBEVENT
{
    DWORD unused;
    LPARAM userValue;
    short id;
    WORD code;
    short setId;
    HWND bar;
    POINT point; // on the screen
    RECT rect;   // on the screen
};

using SBCALLBACK = LRESULT(WINAPI*)(UINT code, SBEVENT* event);

extern "C" {

HWND WINAPI SBCREATE(HWND parent, DWORD yAndX, int width, HINSTANCE instance, void* parameter);
void WINAPI SBDESTROY(HWND bar);
BOOL WINAPI SBSHOW(HWND bar, BOOL show);
int WINAPI SBGETHEIGHT(HWND barOrNull);
int WINAPI SBREPOSITION(HWND bar);
LRESULT WINAPI SBSETBORDERS(HWND bar, DWORD spacingAndSide, int top); // a negative one stays as it is
UINT WINAPI SBREGISTERMSGID(HWND bar, UINT message);
SBCALLBACK WINAPI SBSETCALLBACK(HWND bar, SBCALLBACK callback, LPARAM userValue);
int WINAPI SBGETTEMPLATE(HWND bar);
int WINAPI SBSETTEMPLATE(HWND bar, int setId);

BOOL WINAPI SBADDSECTION(HWND bar, int width, int id, DWORD kindAndStyle, WORD placement);
BOOL WINAPI SBADDGAP(HWND bar, WORD placement, int count); // one gap for any count from 1
BOOL WINAPI SBISVALIDID(HWND bar, int id);
BOOL WINAPI SBSETTEXT(HWND bar, int id, const char* text);
const char* WINAPI SBGETTEXT(HWND bar, int id); // good until the section changes
int WINAPI SBGETTEXTLEN(HWND bar, int id);
COLORREF WINAPI SBSETTEXTCOLOR(HWND bar, int id, COLORREF color);
WORD WINAPI SBSETSECTSTATE(HWND bar, int id, WORD request);
BOOL WINAPI SBSHOWSECTION(HWND bar, DWORD showAndId); // whether it was hidden
DWORD WINAPI SBSETCTLSTYLE(HWND bar, int id, DWORD kindAndStyle);

BOOL WINAPI SBSETTOMETER(HWND bar, DWORD onAndId);
BOOL WINAPI SBSETMETERMINMAX(HWND bar, DWORD minimumAndId, int maximum);
BOOL WINAPI SBSETMETERVAL(HWND bar, DWORD valueAndId);
}
