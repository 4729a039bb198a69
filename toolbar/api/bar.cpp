// The exports that concern a toolbar as a whole.
#include "toolbar/api/entry.h"

using namespace bars;

// The position is packed with x in the high word and y in the low word, both signed, so a bar may
// start left of or above its parent. Without WS_VISIBLE the bar stays hidden until it is shown,
// and the last parameter has no effect.
HWND WINAPI TBCREATEOBJ(HWND parent, int width, DWORD yAndX, DWORD)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    return CreateWindowA(TB_TOOLBAR_CLASS, "", WS_CHILD, SignedHigh(yAndX), SignedLow(yAndX), width, 0, parent, nullptr,
                         instance, nullptr);
}

void WINAPI TBDESTROY(HWND window)
{
    WithBar(window, [](TBOBJECT& bar) { bar.Destroy(); });
}

BOOL WINAPI TBSHOW(HWND window, BOOL show)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.Show(show); });
}

BOOL WINAPI TBISVISIBLE(HWND window)
{
    return WithBar(window, [](TBOBJECT& bar) { return bar.IsVisible(); });
}

BOOL WINAPI TBENABLE(HWND window, BOOL enable)
{
    // EnableWindow tells whether the window was disabled before, so the negation answers whether
    // it was enabled. It acts on the current window, not necessarily the handle passed in.
    return WithBar(window, [=](TBOBJECT& bar) { return !EnableWindow(bar.Current(), enable); });
}

BOOL WINAPI TBISENABLED(HWND window)
{
    return WithBar(window, [](TBOBJECT& bar) { return IsWindowEnabled(bar.Current()); });
}

BOOL WINAPI TBISTOOLBAR(HWND window)
{
    // Reads only the style, without looking up the bar. For an invalid handle GetWindowLongA gives
    // 0, so the answer is FALSE.
    return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
}

HWND WINAPI TBGETWINHANDLE(HWND window, WORD which)
{
    return WithBar(window, [=](TBOBJECT& bar) -> HWND {
        // The comparison also takes in the values below TBWINDOW_CURRENT, so 0 means the current
        // window too. Unknown higher values give null.
        if (which <= TBWINDOW_CURRENT)
            return bar.Current();
        if (which == TBWINDOW_DOCKED)
            return bar.Docked();
        return which == TBWINDOW_FRAME ? bar.Frame() : nullptr;
    });
}

BOOL WINAPI TBSETLOCK(HWND window, BOOL locked)
{
    // Answers with the lock as it was before the call, so that a caller can restore it.
    return WithBar(window, [=](TBOBJECT& bar) { return std::exchange(bar.barLocked, locked); });
}

BOOL WINAPI TBGETLOCK(HWND window)
{
    return WithBar(window, [](TBOBJECT& bar) { return bar.barLocked; });
}

BOOL WINAPI TBSETCTLLOCK(HWND window, BOOL locked)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.LockControls(locked); });
}

BOOL WINAPI TBGETCTLLOCK(HWND window)
{
    return WithBar(window, [](TBOBJECT& bar) { return bar.ControlsLocked(); });
}

WORD WINAPI TBSETSTATE(HWND window, WORD bits)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.AddState(bits); });
}

BOOL WINAPI TBSETSTYLE(HWND, DWORD, DWORD)
{
    return FALSE;
}

int WINAPI TBSETTEMPLATE(HWND window, int layoutNumber)
{
    constexpr int LAYOUTS = 4;
    return WithBar(window, [=](TBOBJECT& bar) {
        // Numbers 0 to 3 are valid and answer with the previous number. Others change nothing and
        // answer with the current one: with layout 2 in force, 5 gives 2 and 2 stays.
        const bool valid = layoutNumber >= 0 && layoutNumber < LAYOUTS;
        return valid ? std::exchange(bar.layoutNumber, layoutNumber) : bar.layoutNumber;
    });
}

int WINAPI TBGETTEMPLATE(HWND window)
{
    return WithBar(window, [](TBOBJECT& bar) { return bar.layoutNumber; });
}

UINT WINAPI TBREGISTERMSGID(HWND window, UINT message)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.owner.SetMessage(message); });
}

TBCALLBACK WINAPI TBSETCALLBACK(HWND window, TBCALLBACK callback, LPARAM userValue)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        bar.owner.userValue = userValue;
        // Returns the previous callback so that the caller can put it back. The previous user
        // value is overwritten and not reported.
        return std::exchange(bar.owner.callback, callback);
    });
}

int WINAPI TBENABLETOOLTIPS(HWND window, int delay)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.tooltips.SetDelay(delay); });
}

COLORREF WINAPI TBGETBGCOLOR(HWND window)
{
    return WithBar(window, [](TBOBJECT&) { return LIGHT_GREY; });
}

BOOL WINAPI TBSETBTNSIZE(HWND window, DWORD heightAndWidth, DWORD imageHeightAndWidth, BOOL withText)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        // The low word is the height; the high word is a width only when both are positive, and
        // otherwise the number of a stock set. MAKELONG(0, TBSIZE_LARGE) thus picks a set, and the
        // image size and withText are ignored.
        const short height = SignedLow(heightAndWidth);
        const short widthOrSet = SignedHigh(heightAndWidth);
        if (height > 0 && widthOrSet > 0)
        {
            const short imageWidth = SignedHigh(imageHeightAndWidth);
            bar.SetSizeSet({{widthOrSet, height, imageWidth, SignedLow(imageHeightAndWidth), 0, withText != FALSE}});
            return true;
        }
        const std::optional<TBSIZESET> stock = StockSizeSet(widthOrSet);
        // A set already in force is not applied again but still counts as success; only an unknown
        // number answers false.
        if (stock && stock->setId != bar.SizeSet().setId)
            bar.SetSizeSet(*stock);
        return stock.has_value();
    });
}

BOOL WINAPI TBGETBTNSIZE(HWND window, TBBUTTONSIZE* size)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        if (size)
            *size = bar.SizeSet();
        return true;
    });
}

LRESULT WINAPI TBSETBORDERS(HWND window, DWORD spacingAndSide, int top)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        // The spacing is in the low word and the side border in the high word. Both are signed,
        // because a spacing of -1 makes neighbours share a pixel.
        return bar.SetBorders(SignedLow(spacingAndSide), SignedHigh(spacingAndSide), top);
    });
}

int WINAPI TBGETBORDERS(HWND window, short* side, short* spacing, short* top)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        // Keeps the last value written, in the order side, spacing, top, as the result; it stays 0
        // if all three targets are null.
        int last = 0;
        const auto report = [&last](short* target, int value) {
            if (target)
                last = *target = static_cast<short>(value);
        };
        // The borders are stored one larger than callers give them: a side of 9 is held as 10 and
        // reported as 9 again. The spacing is stored as it is.
        report(side, bar.Shape().sideBorder - 1);
        report(spacing, bar.Shape().spacing);
        report(top, bar.Shape().topBorder - 1);
        return last;
    });
}

DWORD WINAPI TBGETEXTENT(HWND window)
{
    // A null window is allowed and gives the extents of a default shape, so a program can plan its
    // layout before it has a bar.
    return window ? WithBar(window, [](TBOBJECT& bar) { return bar.Shape().Extents(); }) : BarShape().Extents();
}

WORD WINAPI TBSETORIENTATION(HWND window, const RECT* rect, WORD placement)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        // Copied before the change, since the shape holds the new placement afterwards.
        const WORD previous = bar.Shape().placement;
        bar.SetOrientation(rect, placement);
        return previous;
    });
}

WORD WINAPI TBGETORIENTATION(HWND window, RECT* rect, short* columns)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const BarShape& shape = bar.Shape();
        // The two rectangles use different coordinates: a docked bar gives its client area, which
        // starts at 0, 0, and any other gives the frame's place on the screen.
        if (rect)
            *rect = shape.IsDocked() ? ClientRect(bar.Docked()) : WindowRect(bar.Frame());
        // In other placements the caller's variable keeps its old value, so it should be set
        // beforehand.
        if (columns && shape.placement == TBPLACE_TOOLBOX)
            *columns = static_cast<short>(shape.columns);
        return shape.placement;
    });
}

WORD WINAPI TBRESHAPE(HWND window, DWORD yAndX, WORD flags)
{
    return WithBar(window, [=](TBOBJECT& bar) -> WORD {
        const WORD previous = bar.Shape().placement;
        // A toolbox cannot be reshaped: it answers 0 and stays as it is, whatever the flags say.
        if (previous == TBPLACE_TOOLBOX)
            return 0;
        // As in TBCREATEOBJ the high word is x: MAKELONG(150, 200) floats the bar at x 200, y 150.
        // Without this flag the call only reports the placement.
        if (flags & TBPLACE_FLOATING)
            bar.Float({SignedHigh(yAndX), SignedLow(yAndX)});
        return previous;
    });
}

int WINAPI TBREPOSITION(HWND window)
{
    return WithBar(window, [=](TBOBJECT&) { return static_cast<int>(SendMessageA(window, TBMSG_REPOSITION, 0, 0)); });
}

int WINAPI TBSETTOOLBOXCOLS(HWND window, int columns)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const int previous = bar.Shape().columns;
        // Zero or a negative number changes nothing, which makes the call a way to read the count.
        if (columns > 0)
            bar.SetColumns(columns);
        return previous;
    });
}

BOOL WINAPI TBSETSTAYONTOP(HWND window, DWORD toggleAndOn)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const bool wasTopmost = bar.IsTopmost();
        // A low word other than 0 flips the state and overrules the high word; with a low word of
        // 0 the high word is the new state.
        bar.SetTopmost(LOWORD(toggleAndOn) ? !wasTopmost : HIWORD(toggleAndOn) != 0);
        return wasTopmost;
    });
}

BOOL WINAPI TBACTIVATE(HWND window)
{
    // The test for docking comes first, so SetActiveWindow is not called for a docked bar and the
    // answer is false.
    return WithBar(
        window, [](TBOBJECT& bar) { return !bar.Shape().IsDocked() && SetActiveWindow(bar.Frame()) == bar.Frame(); });
}

void WINAPI TBSETTITLE(HWND window, const char* title)
{
    // The title takes the same path as a control's text, with TBID_TOOLBAR standing for the bar
    // itself.
    TBSETCTLTEXT(window, TBID_TOOLBAR, title);
}
