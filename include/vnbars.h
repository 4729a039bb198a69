// The toolbars and the customizer of VNBARS.DLL; its status bars are in vnbars_status.h.
// A `bar` is the docked window or its floating frame. Without a bar, or for an unknown id, a function answers 0.
// Setters answer the previous value. Bitmaps and fonts stay the caller's. A parameter named `aAndB` is MAKELONG(a, b).
#pragma once

#include <windows.h>

#include "include/vnbars_status.h"

constexpr char TB_TOOLBAR_CLASS[] = "VNTOOLBAR";
constexpr char TB_FRAME_CLASS[] = "VNFLOATBAR";

constexpr UINT TBMSG_GETEXTENT = WM_USER + 1;
constexpr UINT TBMSG_REPOSITION = WM_USER + 6;
constexpr UINT TBMSG_HOVEREND = WM_USER + 500;

constexpr DWORD TBID_TOOLBAR = 0xFFFF0001;
constexpr DWORD TBID_GAPS = 0xFFFF0002;
constexpr DWORD TBID_ALL = 0xFFFF0003;

// Placements. The last two are flags for creation only.
constexpr WORD TBPLACE_TOP = 0x01;
constexpr WORD TBPLACE_LEFT = 0x02;
constexpr WORD TBPLACE_RIGHT = 0x04;
constexpr WORD TBPLACE_BOTTOM = 0x08;
constexpr WORD TBPLACE_FLOATING = 0x10;
constexpr WORD TBPLACE_TOOLBOX = 0x20;
constexpr WORD TBPLACE_FLOATSASTOOLBOX = 0x40;
constexpr WORD TBPLACE_NOTONTOP = 0x80;

constexpr WORD TBGROUP_START = 1;
constexpr WORD TBGROUP_CENTER = 2;
constexpr WORD TBGROUP_END = 4;

constexpr WORD TBKIND_BUTTON = 1;
constexpr WORD TBKIND_GAP = 2;
constexpr WORD TBKIND_SEPARATOR = 4;
constexpr WORD TBKIND_TEXTPANE = 8;
constexpr WORD TBKIND_COMBO = 16;

// Kinds of button; any other value is a push button.
constexpr WORD TBBUTTON_PUSH = 1;
constexpr WORD TBBUTTON_TWOSTATE = 2;
constexpr WORD TBBUTTON_RADIO = 4;

// Styles and states of controls.
constexpr WORD TBCS_UP = 0x0001;
constexpr WORD TBCS_DOWN = 0x0002;
constexpr WORD TBCS_CHECKED = 0x0010;
constexpr WORD TBCS_MIXED = 0x0020;
constexpr WORD TBCS_CHECKEDDISABLED = 0x0040;
constexpr WORD TBCS_FOCUS = 0x0800; // TBDRAWBUTTON only
constexpr WORD TBCS_SHOWN = 0x1000;
constexpr WORD TBCS_HIDDEN = 0x2000;
constexpr WORD TBCS_DISABLED = 0x4000;
constexpr WORD TBCS_ENABLED = 0x8000;

// States of the bar.
constexpr WORD TBBS_COLLAPSEHIDDEN = 2; // hidden controls give up their place
constexpr WORD TBBS_RESERVED = 4;       // kept and reported only

constexpr WORD TBPANE_LEFT = 0x01;
constexpr WORD TBPANE_CENTER = 0x02;
constexpr WORD TBPANE_RIGHT = 0x04;
constexpr WORD TBPANE_NOBORDER = 0x08;
constexpr WORD TBPANE_OWNERPAINT = 0x10;

enum TBSTOCKIMAGE : short
{
    TBSTOCK_CUT,
    TBSTOCK_COPY,
    TBSTOCK_PASTE,
    TBSTOCK_NEW,
    TBSTOCK_OPEN,
    TBSTOCK_SAVE,
    TBSTOCK_PRINT,
    TBSTOCK_HELP,
    TBSTOCK_CONTEXTHELP,
    TBSTOCK_ICON,
    TBSTOCK_GAP,
    TBSTOCK_PIN,
    TBSTOCK_PINNED,
    TBSTOCK_COUNT
};

// Stock button sizes.
constexpr short TBSIZE_SMALL = -1;
constexpr short TBSIZE_LARGE = -2;
constexpr short TBSIZE_TEXT = -3;
constexpr short TBSIZE_SMALLMONO = -4;
constexpr short TBSIZE_LARGEMONO = -5;
constexpr short TBSIZE_TEXTMONO = -6;

constexpr WORD TBINSERT_BYGROUP = 0;
constexpr WORD TBINSERT_REPLACE = 1;
constexpr WORD TBINSERT_AFTER = 2;
constexpr WORD TBINSERT_ATPOINT = 4;

// For TBGETWINHANDLE; 0 is the current window too.
constexpr WORD TBWINDOW_CURRENT = 1;
constexpr WORD TBWINDOW_DOCKED = 2;
constexpr WORD TBWINDOW_FRAME = 4;

// The commands of the frame's menu.
constexpr WORD TBMENU_MOVE = 200;
constexpr WORD TBMENU_CLOSE = 201;
constexpr WORD TBMENU_STAYONTOP = 202;

constexpr WORD TBEV_LBUTTONDOWN = 1;
constexpr WORD TBEV_RBUTTONDOWN = 2;
constexpr WORD TBEV_LBUTTONUP = 3; // completes a click
constexpr WORD TBEV_RBUTTONUP = 4;
constexpr WORD TBEV_LBUTTONDBLCLK = 5;
constexpr WORD TBEV_HOVERCHANGE = 6;
constexpr WORD TBEV_DRAGSTART = 7;
constexpr WORD TBEV_DRAGQUERY = 8; // answer with a TBDRAG_ target
constexpr WORD TBEV_DRAGEND = 9;   // answer TBDRAG_ACCEPT to let the bar move
constexpr WORD TBEV_PLACECHANGED = 10;
constexpr WORD TBEV_FLOATSTART = 11;
constexpr WORD TBEV_CTLDRAGGEDOFF = 12;
constexpr WORD TBEV_ICONDROPPED = 13; // the record is a TBPICON
constexpr WORD TBEV_CTLCOMMAND = 15;
constexpr WORD TBEV_TOOLTIPTEXT = 18; // answer with a pointer to the text
constexpr WORD TBEV_RESIZED = 19;     // `point` holds the vertical and the horizontal extent
constexpr WORD TBEV_PAINTPANE = 20;   // `rect` is in the coordinates of `context`
constexpr WORD TBEV_CTLDESTROYED = 21;
constexpr WORD TBEV_HIDDEN = 22;
constexpr WORD TBEV_FILEDROPPED = 23;
constexpr WORD TBEV_STAYONTOP = 25;

// These are not the placement codes.
constexpr WORD TBDRAG_FLOAT = 1;
constexpr WORD TBDRAG_TOP = 2;
constexpr WORD TBDRAG_BOTTOM = 3;
constexpr WORD TBDRAG_LEFT = 4;
constexpr WORD TBDRAG_RIGHT = 5;
constexpr WORD TBDRAG_ACCEPT = 6;
constexpr WORD TBDRAG_NOMOVE = 8;

constexpr UINT TBPEV_EDIT = 14;

// The creation parameter of a toolbar window points to this, or is just the placement flags.
struct TBCREATEPARAM
{
    HWND frameOwner; // null: the toolbar's parent
    WORD placement;
};

struct TBEVENT
{
    DWORD id;
    DWORD reserved;
    LPARAM userValue;
    WORD code;
    WORD extra; // a control's state, the drag target, or whether the frame stays on top
    WORD placement;
    WORD unused;
    WORD layoutNumber;
    HWND toolbar;
    POINT point; // on the screen
    RECT rect;   // on the screen
    HDC context;
    UINT message;
    const char* fileName;
    WORD commandReserved;
    HWND commandWindow;
    WORD commandCode;
};

struct TBCTLDESC
{
    DWORD referenceId;
    POINT point; // in the bar's client area
    WORD insertMode;
    WORD unused;
    HBITMAP bitmap;
    short image;
    short count;
    WORD buttonKind;
    WORD style;
    WORD group;
    const char* text;
};

struct TBBUTTONSIZE
{
    short width;
    short height;
    short imageWidth;
    short imageHeight;
    short setId; // 0 for a caller's own size
    short withText;
};

struct TBPICON
{
    DWORD userValue; // the id of a button that is made from the icon
    HBITMAP bitmap;  // null for a stock icon
    short stockIndexOrKind;
    WORD face;
    TBPICON* self;
    char name[50];
    RECT rect; // in the customizer's tools box
    TBPICON* next;
};

struct TBPCATEGORY
{
    char name[40];
    short listIndex; // -1 when not in the customizer's list
    TBPICON* firstIcon;
    TBPCATEGORY* next;
};

// `record` is a TBEVENT, except for TBEV_ICONDROPPED. The owner may destroy any control, or the bar, in here.
using TBCALLBACK = LRESULT(WINAPI*)(UINT code, void* record);
using TBPEDITCALLBACK = LRESULT(WINAPI*)(HWND dialog, UINT code);

// For TBSETBTNBITMAP, beside the image index -1.
inline const HBITMAP TB_KEEP_BITMAP = reinterpret_cast<HBITMAP>(-1);

// For TBPDELCLASS.
inline TBPCATEGORY* const TBP_ALL_CATEGORIES = reinterpret_cast<TBPCATEGORY*>(1);

extern "C" {

// The bar
HWND WINAPI TBCREATEOBJ(HWND parent, int width, DWORD yAndX, DWORD ignored);
void WINAPI TBDESTROY(HWND bar); // leaves both windows
BOOL WINAPI TBSHOW(HWND bar, BOOL show);
BOOL WINAPI TBISVISIBLE(HWND bar);
BOOL WINAPI TBENABLE(HWND bar, BOOL enable);
BOOL WINAPI TBISENABLED(HWND bar);
BOOL WINAPI TBISTOOLBAR(HWND window); // true for any child window
HWND WINAPI TBGETWINHANDLE(HWND bar, WORD which);
BOOL WINAPI TBSETLOCK(HWND bar, BOOL locked);
BOOL WINAPI TBGETLOCK(HWND bar);
BOOL WINAPI TBSETCTLLOCK(HWND bar, BOOL locked);
BOOL WINAPI TBGETCTLLOCK(HWND bar);
WORD WINAPI TBSETSTATE(HWND bar, WORD bits);    // never clears a bit
BOOL WINAPI TBSETSTYLE(HWND bar, DWORD, DWORD); // does nothing
int WINAPI TBSETTEMPLATE(HWND bar, int layoutNumber);
int WINAPI TBGETTEMPLATE(HWND bar);
UINT WINAPI TBREGISTERMSGID(HWND bar, UINT message);
TBCALLBACK WINAPI TBSETCALLBACK(HWND bar, TBCALLBACK callback, LPARAM userValue);
int WINAPI TBENABLETOOLTIPS(HWND bar, int delay); // milliseconds; 0 at once, negative never
COLORREF WINAPI TBGETBGCOLOR(HWND bar);

// Its size and place. A stock size is MAKELONG(0, TBSIZE_...); a negative border or spacing stays as it is.
BOOL WINAPI TBSETBTNSIZE(HWND bar, DWORD heightAndWidth, DWORD imageHeightAndWidth, BOOL withText);
BOOL WINAPI TBGETBTNSIZE(HWND bar, TBBUTTONSIZE* size);
LRESULT WINAPI TBSETBORDERS(HWND bar, DWORD spacingAndSide, int top);
int WINAPI TBGETBORDERS(HWND bar, short* side, short* spacing, short* top);
DWORD WINAPI TBGETEXTENT(HWND barOrNull); // MAKELONG(vertical extent, horizontal extent)
WORD WINAPI TBSETORIENTATION(HWND bar, const RECT* rect, WORD placement); // toolbox: `right` is the columns
WORD WINAPI TBGETORIENTATION(HWND bar, RECT* rect, short* columns);
WORD WINAPI TBRESHAPE(HWND bar, DWORD yAndX, WORD flags);
int WINAPI TBREPOSITION(HWND bar);
int WINAPI TBSETTOOLBOXCOLS(HWND bar, int columns);
BOOL WINAPI TBSETSTAYONTOP(HWND bar, DWORD toggleAndOn);
BOOL WINAPI TBACTIVATE(HWND bar);
void WINAPI TBSETTITLE(HWND bar, const char* title);

// Adding, removing and finding controls. A new control of the end group goes before the earlier ones.
BOOL WINAPI TBADDBUTTON(HWND bar, DWORD id, int image, HBITMAP bitmap, DWORD styleAndKind, WORD group,
                        const char* text);
BOOL WINAPI TBADDSTOCKBUTTON(HWND bar, DWORD id, DWORD styleAndStockIndex, WORD group);
BOOL WINAPI TBADDSEPARATOR(HWND bar, DWORD id, WORD group);
BOOL WINAPI TBADDSTOCKGAPEX(HWND bar, DWORD id, DWORD countAndGroup);
BOOL WINAPI TBADDSTOCKGAP(HWND bar, DWORD countAndGroup);
BOOL WINAPI TBADDTEXTPANE(HWND bar, DWORD id, DWORD flagsAndCharacters, WORD group);
BOOL WINAPI TBADDSTOCKCOMBO(HWND bar, DWORD id, DWORD zeroAndCharacters, DWORD comboStyle, WORD group, WORD flags);
BOOL WINAPI TBADDCOMBO(HWND bar, DWORD, DWORD); // does nothing
BOOL WINAPI TBADDCTL(HWND bar, WORD kindFlags, DWORD id, const TBCTLDESC* description);
BOOL WINAPI TBDESTROYCTL(HWND bar, DWORD id);
WORD WINAPI TBMOVECTL(HWND bar, DWORD id, DWORD xAndY);
WORD WINAPI TBMOVECTLPOS(HWND bar, DWORD id, DWORD afterId);
WORD WINAPI TBSETJUSTIFICATION(HWND bar, DWORD id, WORD group);
DWORD WINAPI TBGETCTLFROMINDEX(HWND bar, int index); // indexes count the end group backwards
int WINAPI TBGETINDEXFROMCTL(HWND bar, DWORD id);    // -1 when not found
DWORD WINAPI TBGETCTLUNDERPT(HWND bar, DWORD screenXAndY);
BOOL WINAPI TBISVALIDID(HWND bar, DWORD id);

// One control
int WINAPI TBSETGAPCOUNT(HWND bar, DWORD id, int count);
BOOL WINAPI TBENABLECTL(HWND bar, DWORD id, BOOL enable);
WORD WINAPI TBGETCTLSTATE(HWND bar, DWORD id);
WORD WINAPI TBSETCTLSTATE(HWND bar, DWORD id, WORD state);
BOOL WINAPI TBSHOWCTL(HWND bar, DWORD id, BOOL show);
BOOL WINAPI TBSETCTLTEXT(HWND bar, DWORD id, const char* text);
BOOL WINAPI TBSETBTNTEXT(HWND bar, DWORD id, const char* text);
COLORREF WINAPI TBSETCTLTEXTCOLOR(HWND bar, DWORD id, COLORREF color);
BOOL WINAPI TBSETFONT(HWND bar, DWORD id, HFONT font);
BOOL WINAPI TBSETBTNBITMAP(HWND bar, DWORD id, int image, HBITMAP bitmap);
LRESULT WINAPI TBSENDMSG(HWND bar, DWORD id, DWORD wParamAndMessage, LPARAM lParam);
HDC WINAPI TBGETDRAWSURFACE(HWND bar, DWORD id, RECT* rect); // give it back with TBFREEDC
void WINAPI TBFREEDC(HWND bar, HDC context);
BOOL WINAPI TBSELECT(HWND bar, DWORD id, BOOL on);

// Drawing without a bar
BOOL WINAPI TBDRAWBUTTON(HDC context, const RECT* rect, HBITMAP bitmap, DWORD imageHeightAndWidth, int image,
                         WORD style, const char* text, HFONT font);
BOOL WINAPI TBDRAWBUTTONEX(HDC context, const RECT* rect, HBITMAP bitmap, DWORD imageHeightAndWidth, int image,
                           int drawnWidth, int drawnHeight, const void* bits, const BITMAPINFO* info, WORD style,
                           const char* text, HFONT font);
void WINAPI TBFADERECT(HDC context, const RECT* rect);

// The customizer. Categories and icons belong to the library.
TBPCATEGORY* WINAPI TBPADDCLASS(const char* name);
TBPCATEGORY* WINAPI TBPISCLASS(const char* name);
BOOL WINAPI TBPADDICON(TBPCATEGORY* category, const char* name, HBITMAP bitmap, WORD kind, WORD style, DWORD userValue);
BOOL WINAPI TBPADDSTOCKICON(TBPCATEGORY* category, const char* name, int stockIndex, WORD style, DWORD userValue);
BOOL WINAPI TBPDELCLASS(TBPCATEGORY* category);
TBPCATEGORY* WINAPI TBPENUMCLASSES(TBPCATEGORY* after, short* iconCount, TBPCATEGORY** found);
TBPICON* WINAPI TBPENUMICONS(TBPCATEGORY* category, TBPICON* after);
BOOL WINAPI TBPSHOWCUSTOMIZER(LPARAM value, TBPEDITCALLBACK onEdit, BOOL enableEdit);
}
