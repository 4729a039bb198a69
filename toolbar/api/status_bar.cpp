// The exports of the status bar.
#include "toolbar/status/status_bar.h"

#include "support/text.h"
#include "toolbar/status/clock.h"

using namespace bars;

namespace
{
// Calls on a status bar find the bar by its window and, where needed, a section by its id; if
// either is missing, the result is zero, FALSE or null. Setters store the new value first and then
// have the bar redraw or invalidate the section where its look depends on it. Many return the
// value that was there before, which they must read ahead of the change. In packed arguments the
// part named first is the low word.
template <class Action>
auto WithStatusBar(HWND window, Action action)
{
    return Guarded([&] {
        SBOBJECT* bar = SBOBJECT::FromWindow(window);
        return bar ? action(*bar) : decltype(action(*bar))();
    });
}

template <class Action>
auto WithSection(HWND window, int id, Action action)
{
    return WithStatusBar(window, [&](SBOBJECT& bar) {
        // Ids are cut to 16 bits here just as in SBADDSECTION, so both sides agree: 65537 finds
        // section 1.
        SBSECTION* section = bar.Find(static_cast<short>(id));
        return section ? action(bar, *section) : decltype(action(bar, *section))();
    });
}

BOOL AddSection(HWND window, SBSECTIONDEF definition)
{
    return WithStatusBar(window, [&](SBOBJECT& bar) {
        bar.AddSections({&definition, 1});
        return true;
    });
}
} // namespace

HWND WINAPI SBCREATE(HWND parent, DWORD yAndX, int width, HINSTANCE instance, void* parameter)
{
    // The high word is x and the low word y, both signed: 0x000A0005 places the bar at x 10, y 5.
    // WS_VISIBLE is not set, so the window stays hidden until it is shown, for instance by SBSHOW.
    return CreateWindowA(SB_STATUS_CLASS, "", WS_CHILD, SignedHigh(yAndX), SignedLow(yAndX), width, 0, parent, nullptr,
                         instance, parameter);
}

void WINAPI SBDESTROY(HWND window)
{
    DestroyWindow(window);
}

BOOL WINAPI SBSHOW(HWND window, BOOL show)
{
    // ShowWindow reports whether the window was visible before, not whether the call succeeded.
    return ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

int WINAPI SBGETHEIGHT(HWND window)
{
    // Without a window the caller gets the height for the default top border, so space can be
    // planned before a bar exists. A window that is no status bar gives 0 instead.
    if (!window)
        return StatusMetrics::Get().BarHeight(SBOBJECT::DEFAULT_TOP_BORDER);
    return WithStatusBar(window, [](SBOBJECT& bar) { return bar.BarHeight(); });
}

int WINAPI SBREPOSITION(HWND window)
{
    return WithStatusBar(window, [](SBOBJECT& bar) { return bar.Reposition(); });
}

LRESULT WINAPI SBSETBORDERS(HWND window, DWORD spacingAndSide, int top)
{
    return WithStatusBar(window, [=](SBOBJECT& bar) {
        return bar.SetBorders(SignedLow(spacingAndSide), SignedHigh(spacingAndSide), top);
    });
}

UINT WINAPI SBREGISTERMSGID(HWND window, UINT message)
{
    return WithStatusBar(window, [=](SBOBJECT& bar) { return bar.owner.SetMessage(message); });
}

SBCALLBACK WINAPI SBSETCALLBACK(HWND window, SBCALLBACK callback, LPARAM userValue)
{
    return WithStatusBar(window, [=](SBOBJECT& bar) {
        // Callback and user value are replaced together, but only the earlier callback is
        // returned.
        bar.owner.userValue = userValue;
        return std::exchange(bar.owner.callback, callback);
    });
}

int WINAPI SBGETTEMPLATE(HWND window)
{
    return WithStatusBar(window, [](SBOBJECT& bar) { return bar.SetId(); });
}

int WINAPI SBSETTEMPLATE(HWND window, int setId)
{
    return WithStatusBar(window, [=](SBOBJECT& bar) {
        const int previous = bar.SetId();
        bar.SwitchSet(static_cast<short>(setId));
        return previous;
    });
}

BOOL WINAPI SBADDSECTION(HWND window, int width, int id, DWORD kindAndStyle, WORD placement)
{
    return AddSection(window, {.kind = LOWORD(kindAndStyle),
                               .style = HIWORD(kindAndStyle),
                               .placement = placement,
                               .width = static_cast<short>(width),
                               .id = static_cast<short>(id)});
}

BOOL WINAPI SBADDGAP(HWND window, WORD placement, int count)
{
    return count > 0 && AddSection(window, {.kind = SBKIND_GAP, .placement = placement});
}

BOOL WINAPI SBISVALIDID(HWND window, int id)
{
    return WithSection(window, id, [](SBOBJECT&, SBSECTION&) { return true; });
}

BOOL WINAPI SBSETTEXT(HWND window, int id, const char* text)
{
    return WithSection(window, id, [=](SBOBJECT& bar, SBSECTION& section) {
        if (!section.HoldsText())
            return false;
        // The section's width limits the number of characters kept: with a width of 4, "Ready" is
        // stored as "Read".
        section.text = TextOrEmpty(text).substr(0, section.width);
        // On a meter the text is stored without being drawn; SBSETTOMETER redraws the section when
        // the mode is set.
        if (!section.IsMeter())
            bar.RedrawText(section);
        return true;
    });
}

const char* WINAPI SBGETTEXT(HWND window, int id)
{
    return WithSection(window, id, [](SBOBJECT&, SBSECTION& section) {
        // A clock section does not use its own text; the answer comes from ClockText.
        if (section.IsClock())
            return ClockText().c_str();
        // The pointer leads into the section's own string, so a caller must copy the text before
        // the next SBSETTEXT on that section or its removal.
        return section.HoldsText() ? section.text.c_str() : nullptr;
    });
}

int WINAPI SBGETTEXTLEN(HWND window, int id)
{
    // A null result counts as empty, so 0 can mean an empty text, a section that holds none or an
    // unknown id.
    return static_cast<int>(TextOrEmpty(SBGETTEXT(window, id)).size());
}

COLORREF WINAPI SBSETTEXTCOLOR(HWND window, int id, COLORREF color)
{
    return WithSection(window, id, [=](SBOBJECT& bar, SBSECTION& section) {
        const COLORREF previous = std::exchange(section.color, color);
        bar.RedrawText(section);
        return previous;
    });
}

WORD WINAPI SBSETSECTSTATE(HWND window, int id, WORD request)
{
    return WithSection(window, id, [=](SBOBJECT& bar, SBSECTION& section) {
        const WORD previous = section.State();
        section.ApplyState(request);
        // The states before and after are compared, not the request, so asking for what already
        // holds causes no repaint.
        if (section.State() != previous)
            bar.Invalidate(section);
        return previous;
    });
}

BOOL WINAPI SBSHOWSECTION(HWND window, DWORD showAndId)
{
    const WORD request = LOWORD(showAndId) ? SBSTATE_SHOWN : SBSTATE_HIDDEN;
    // The result tells whether the section was hidden before. Showing a hidden one gives TRUE,
    // showing a visible one FALSE; an unknown id has a previous state of 0 and gives FALSE as
    // well.
    return (SBSETSECTSTATE(window, SignedHigh(showAndId), request) & SBSTATE_HIDDEN) != 0;
}

DWORD WINAPI SBSETCTLSTYLE(HWND window, int id, DWORD kindAndStyle)
{
    return WithSection(window, id, [=](SBOBJECT& bar, SBSECTION& section) {
        const DWORD previous = section.StyleValue();
        section.ChangeStyle(kindAndStyle);
        // StyleValue is read again because ChangeStyle decides what the request does; only a real
        // difference is repainted.
        if (section.StyleValue() != previous)
            bar.Invalidate(section);
        return previous;
    });
}

BOOL WINAPI SBSETTOMETER(HWND window, DWORD onAndId)
{
    return WithSection(window, SignedHigh(onAndId), [=](SBOBJECT& bar, SBSECTION& section) {
        section.SetMeter(LOWORD(onAndId));
        bar.RedrawText(section);
        return true;
    });
}

BOOL WINAPI SBSETMETERMINMAX(HWND window, DWORD minimumAndId, int maximum)
{
    return WithSection(window, SignedHigh(minimumAndId), [=](SBOBJECT&, SBSECTION& section) {
        // Setting the limits draws nothing. They show when the meter is next drawn, for instance
        // by SBSETMETERVAL.
        section.meterMinimum = SignedLow(minimumAndId);
        section.meterMaximum = static_cast<short>(maximum);
        return true;
    });
}

BOOL WINAPI SBSETMETERVAL(HWND window, DWORD valueAndId)
{
    return WithSection(window, SignedHigh(valueAndId), [=](SBOBJECT& bar, SBSECTION& section) {
        // Stored before DrawMeter, which is given only the section and so has to find the new
        // value there.
        section.meterValue = SignedLow(valueAndId);
        bar.DrawMeter(section);
        return true;
    });
}
