// The exports that read and change one control.
#include "support/text.h"
#include "toolbar/api/entry.h"
#include "toolbar/controls/spacers.h"

using namespace bars;

namespace
{
// Each export finds its bar or control through WithBar, WithControl or CallControl, runs one
// operation on it and returns zero or FALSE when the window or the id leads to nothing.
// TBID_TOOLBAR and TBID_GAPS are handled apart where an export accepts them, because they stand
// for the bar itself, its controls together or its gaps. State and visibility changes pass through
// ChangeVisibility, which lays a docked bar out again only when a control has gained or lost its
// place.
bool MarkGaps(TBOBJECT& bar, bool marked)
{
    bar.gapsMarked = marked;
    bar.ForEachControl([marked](TBControl& control) {
        if (control.kind == TBKIND_GAP)
            control.Show(marked);
    });
    return !marked;
}

// On a bar whose hidden controls give up their place, showing or hiding one moves the others.
template <class Change>
auto ChangeVisibility(HWND window, DWORD id, Change change)
{
    return WithControl(window, id, [&](TBOBJECT& bar, const ControlPtr& control) {
        // Read before the change runs, since the change alters the answer. A hidden control
        // without a place that is shown goes from true to false, so the bar is rearranged; a
        // change that leaves both answers equal moves nothing.
        const bool hadNoPlace = bar.Shape().GivesUpPlace(*control);
        const auto result = change(*control);
        if (bar.Shape().IsDocked() && hadNoPlace != bar.Shape().GivesUpPlace(*control))
            bar.Rearrange();
        return result;
    });
}
} // namespace

int WINAPI TBSETGAPCOUNT(HWND window, DWORD id, int count)
{
    return WithControl(window, id, [=](TBOBJECT& bar, const ControlPtr& control) {
        if (control->kind != TBKIND_GAP)
            return 0;
        auto& gap = static_cast<TBGapCtl&>(*control);
        // A negative count is stored as 1 while zero is kept: -3 gives 1 and 0 gives 0. The stored
        // count is returned, so the caller sees the adjusted number, but 0 can also mean an
        // unknown id or a control that is no gap.
        gap.count = count < 0 ? 1 : count;
        if (bar.Shape().IsDocked())
            bar.Rearrange();
        return gap.count;
    });
}

BOOL WINAPI TBENABLECTL(HWND window, DWORD id, BOOL enable)
{
    return CallControl(window, id, &TBControl::Enable, enable);
}

WORD WINAPI TBGETCTLSTATE(HWND window, DWORD id)
{
    return CallControl(window, id, &TBControl::GetState);
}

WORD WINAPI TBSETCTLSTATE(HWND window, DWORD id, WORD state)
{
    if (id == TBID_TOOLBAR)
        return TBSETSTATE(window, state);
    return ChangeVisibility(window, id, [=](TBControl& control) { return control.SetState(state); });
}

BOOL WINAPI TBSHOWCTL(HWND window, DWORD id, BOOL show)
{
    if (id == TBID_GAPS)
        return WithBar(window, [=](TBOBJECT& bar) { return MarkGaps(bar, show); });
    return ChangeVisibility(window, id, [=](TBControl& control) { return control.Show(show); });
}

BOOL WINAPI TBSETCTLTEXT(HWND window, DWORD id, const char* text)
{
    if (id == TBID_TOOLBAR)
        return WithBar(window, [=](TBOBJECT& bar) { return SetWindowTextA(bar.Frame(), text ? text : ""); });
    return WithControl(window, id, [=](TBOBJECT& bar, const ControlPtr& control) {
        return control->SetText(TextOrEmpty(text), bar.SizeSet().withText);
    });
}

BOOL WINAPI TBSETBTNTEXT(HWND window, DWORD id, const char* text)
{
    return TBSETCTLTEXT(window, id, text);
}

COLORREF WINAPI TBSETCTLTEXTCOLOR(HWND window, DWORD id, COLORREF color)
{
    return CallControl(window, id, &TBControl::SetTextColor, color);
}

BOOL WINAPI TBSETFONT(HWND window, DWORD id, HFONT font)
{
    return CallControl(window, id, &TBControl::SetFont, font);
}

BOOL WINAPI TBSETBTNBITMAP(HWND window, DWORD id, int image, HBITMAP bitmap)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const ControlPtr control = bar.Find(id);
        if (id == TBID_TOOLBAR)
            bar.ForEachControl([=](TBControl& each) { each.SetBitmap(bitmap, image); });
        else if (control)
            control->SetBitmap(bitmap, image);
        // Addressing the whole bar succeeds even when it holds no controls; a single id succeeds
        // only if it was found.
        return id == TBID_TOOLBAR || control;
    });
}

LRESULT WINAPI TBSENDMSG(HWND window, DWORD id, DWORD wParamAndMessage, LPARAM lParam)
{
    // The high word is the message and the low word a signed wParam, so a low word of 0xFFFF
    // arrives as -1 widened to WPARAM.
    const auto wParam = static_cast<WPARAM>(SignedLow(wParamAndMessage));
    return CallControl(window, id, &TBControl::SendMsg, HIWORD(wParamAndMessage), wParam, lParam);
}

HDC WINAPI TBGETDRAWSURFACE(HWND window, DWORD id, RECT* rect)
{
    RECT unwanted{};
    // CallControl takes its arguments by value, so without std::ref the control would fill a copy
    // and the caller's rectangle would stay unchanged. A null rect is replaced by a local one that
    // is thrown away.
    return CallControl(window, id, &TBControl::GetDrawSurface, std::ref(rect ? *rect : unwanted));
}

void WINAPI TBFREEDC(HWND window, HDC context)
{
    WithBar(window, [=](TBOBJECT& bar) { ReleaseDC(bar.Current(), context); });
}

BOOL WINAPI TBSELECT(HWND window, DWORD id, BOOL on)
{
    // Switching off clears the selection of the bar whatever id is given.
    if (!on)
        return WithBar(window, [](TBOBJECT& bar) { return bar.Select(nullptr); });
    return id != 0 && WithControl(window, id, [](TBOBJECT& bar, const ControlPtr& control) {
               // Has to be read before Select, which would make the answer true for this control.
               const bool wasSelected = bar.IsSelected(*control);
               bar.Select(control.get());
               return wasSelected;
           });
}
