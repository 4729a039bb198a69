/*
 * Runs a status bar window, from its creation to the notifications its owner receives.
 * StatusBarProcedure creates the SBOBJECT, stores its pointer in the window's extra bytes and
 * deletes it at WM_DESTROY; other messages go to OnMessage, and what that leaves unanswered goes
 * to DefWindowProcA. Sections live in a fixed number of sets, of which one is current, and each
 * change to them ends in LayOut. A mouse press is remembered as an index into the current set, so
 * it is dropped before that set changes.
 */
#include "toolbar/status/status_bar.h"

#include <algorithm>
#include <optional>

#include "toolbar/status/clock.h"

namespace bars
{
namespace
{
constexpr std::pair<UINT, WORD> MOUSE_EVENTS[] = {
    {WM_LBUTTONDOWN, SBEV_LBUTTONDOWN}, {WM_LBUTTONUP, SBEV_LBUTTONUP}, {WM_LBUTTONDBLCLK, SBEV_LBUTTONDBLCLK},
    {WM_RBUTTONDOWN, SBEV_RBUTTONDOWN}, {WM_RBUTTONUP, SBEV_RBUTTONUP}, {WM_RBUTTONDBLCLK, SBEV_RBUTTONDBLCLK},
};

// Zero stands for a message that is no mouse event, and OnMessage uses it as that test.
WORD EventOf(UINT message)
{
    const auto* found = std::ranges::find(MOUSE_EVENTS, message, &std::pair<UINT, WORD>::first);
    return found == std::end(MOUSE_EVENTS) ? 0 : found->second;
}

// The messages that are another way to call an export.
std::optional<LRESULT> CallExport(HWND bar, UINT message, short id, LPARAM lParam)
{
    switch (message)
    {
    case SBMSG_SETTEXT:
        return SBSETTEXT(bar, id, reinterpret_cast<const char*>(lParam));
    case SBMSG_SETTEXTCOLOR:
        return SBSETTEXTCOLOR(bar, id, static_cast<COLORREF>(lParam));
    case SBMSG_SETSECTSTATE:
        return SBSETSECTSTATE(bar, id, LOWORD(lParam));
    case SBMSG_GETHEIGHT:
        return SBGETHEIGHT(bar);
    case SBMSG_REPOSITION:
        return SBREPOSITION(bar);
    case SBMSG_GETTEXTLEN:
        return SBGETTEXTLEN(bar, id);
    case SBMSG_GETTEXT:
        return reinterpret_cast<LRESULT>(SBGETTEXT(bar, id));
    case SBMSG_ISVALIDID:
        return SBISVALIDID(bar, id);
    // This export takes a packed value: the id in the high word and the show flag in the low word.
    case SBMSG_SHOWSECTION:
        return SBSHOWSECTION(bar, MAKELONG(lParam != 0, id));
    default:
        return std::nullopt;
    }
}
} // namespace

LRESULT CALLBACK StatusBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answering WM_CREATE with -1 makes the window's creation fail.
    if (message == WM_CREATE)
        return Guarded([&] { return SBOBJECT::Create(window, *reinterpret_cast<CREATESTRUCTA*>(lParam)); }) ? 0 : -1;
    if (message == WM_DESTROY)
    {
        // The slot is cleared before the object goes, so messages that still follow find no stale
        // pointer. A slot that was never filled yields null, which deletes nothing.
        const std::unique_ptr<SBOBJECT> bar(reinterpret_cast<SBOBJECT*>(SetWindowLongPtrA(window, 0, 0)));
        return 0;
    }
    const std::optional<LRESULT> result = Guarded([&] {
        SBOBJECT* bar = SBOBJECT::FromWindow(window);
        return bar ? bar->OnMessage(message, wParam, lParam) : std::nullopt;
    });
    return result ? *result : DefWindowProcA(window, message, wParam, lParam);
}

SBOBJECT::SBOBJECT(HWND window) : m_window(window) {}

SBOBJECT::~SBOBJECT()
{
    // The clock keeps plain pointers to its bars, so this one must be off the list before its
    // memory is freed.
    LeaveClock(*this);
}

bool SBOBJECT::Create(HWND window, const CREATESTRUCTA& creation)
{
    auto bar = std::make_unique<SBOBJECT>(window);
    // Either coordinate at or below zero docks the bar to the bottom of its parent; 10, 10 leaves
    // it where it was put.
    bar->m_docked = creation.x <= 0 || creation.y <= 0;
    // A width of zero stands for the full client width of the parent.
    const int width = creation.cx ? creation.cx : ClientRect(creation.hwndParent).right;
    PlaceWindow(window, RectAt({creation.x, creation.y}, {width, bar->BarHeight()}));
    bar->Reposition();
    // Ownership passes to the window as the last step. If anything before it throws, the
    // unique_ptr deletes the bar and the slot stays untouched.
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bar.release()));
    return true;
}

SBOBJECT* SBOBJECT::FromWindow(HWND window)
{
    return static_cast<SBOBJECT*>(WindowObject(window, SB_STATUS_CLASS));
}

std::optional<LRESULT> SBOBJECT::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_WININICHANGE:
        OnClockSettingsChanged();
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the pressed section with the button held cancels the press, so the later
        // release reports nothing.
        if (m_pressed && (wParam & MK_LBUTTON) && !Contains(m_set->sections[*m_pressed].rect, UnpackPoint(lParam)))
            EndPress();
        return 0;
    case WM_CAPTURECHANGED:
        // The capture is already gone here, so just the index is forgotten.
        m_pressed.reset();
        return 0;
    case SBMSG_ADDSECTIONS:
        // The count is read as signed, which turns away negative counts as well as zero.
        if (SignedLow(wParam) <= 0 || !lParam)
            return FALSE;
        AddSections({reinterpret_cast<SBSECTIONDEF*>(lParam), LOWORD(wParam)});
        return TRUE;
    default:
        if (!EventOf(message))
            return CallExport(m_window, message, SignedLow(wParam), lParam);
        OnMouseButton(message, UnpackPoint(lParam));
        return 0;
    }
}

// A docked bar returns the last row above itself: with a parent 400 high and a bar of 27, its top
// is 373 and the result 372. An undocked bar stays put and returns its height.
int SBOBJECT::Reposition()
{
    if (!m_docked)
        return BarHeight();
    RECT rect = ClientRect(GetParent(m_window));
    rect.top = rect.bottom - BarHeight();
    PlaceWindow(m_window, rect);
    return rect.top - 1;
}

LRESULT SBOBJECT::SetBorders(int spacing, int side, int top)
{
    // A negative value keeps the setting, and an equal one does not count as a change. With the
    // default borders, a spacing of -1, side 8 and top 4 alter just the top.
    const auto take = [](int& setting, int value) { return value >= 0 && std::exchange(setting, value) != value; };
    const std::array changed{take(m_spacing, spacing), take(m_sideBorder, side), take(m_topBorder, top)};
    if (!std::ranges::count(changed, true))
        return 0;
    SetWindowPos(m_window, nullptr, 0, 0, Width(WindowRect(m_window)), BarHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Reposition();
    // Needed even after the resizing: a change of spacing or side border alone keeps the window's
    // size, so no WM_SIZE would bring a layout.
    LayOut();
    return Notify(SBEV_RESIZED, {.id = SBID_BAR, .rect = {.bottom = BarHeight()}});
}

void SBOBJECT::SwitchSet(short id)
{
    // Staying in the same set keeps a press in progress.
    if (id == m_set->id)
        return;
    EndPress();
    auto set = std::ranges::find(m_sets, id, &SectionSet::id);
    // An unknown id claims a set whose id is still 0. The search skips the first set, which
    // belongs to id 0 itself. With every set taken, the current one stays.
    if (set == m_sets.end())
        set = std::ranges::find(m_sets.begin() + 1, m_sets.end(), 0, &SectionSet::id);
    if (set == m_sets.end())
        return;
    m_set = &*set;
    m_set->id = id;
    LayOut();
}

void SBOBJECT::AddSections(std::span<SBSECTIONDEF> definitions)
{
    // Inserting shifts the indexes, so a remembered press could point at another section.
    EndPress();
    const int clockCharacters = ClockFormat::FromProfile().Characters();
    for (SBSECTIONDEF& definition : definitions)
    {
        // Must come before Link, because the SBSECTION constructor computes its width from the
        // normalised values.
        m_set->Normalise(definition, clockCharacters);
        m_set->Link({definition, StatusMetrics::Get()});
        if (definition.kind & SBKIND_CLOCK)
            JoinClock(*this);
    }
    LayOut();
}

// Looks in the current set alone and returns the first match if an id occurs twice. The pointer
// holds until sections are added.
SBSECTION* SBOBJECT::Find(short id)
{
    const auto found = std::ranges::find(m_set->sections, id, &SBSECTION::id);
    return found == m_set->sections.end() ? nullptr : &*found;
}

void SBOBJECT::LayOut()
{
    const LONG top = m_topBorder + 2;
    const LONG bottom = top + StatusMetrics::Get().sectionHeight + 2;
    // With a side border of 8 and a client width of 400, the sections share 8 to 392.
    m_set->LayOut({m_sideBorder, top, ClientRect(m_window).right - m_sideBorder, bottom}, m_spacing);
    InvalidateRect(m_window, nullptr, FALSE);
}

void SBOBJECT::OnMouseButton(UINT message, POINT point)
{
    // Copied first, because EndPress clears the member and the release must still be compared with
    // it.
    const std::optional<size_t> pressed = m_pressed;
    if (message == WM_LBUTTONUP)
        EndPress();
    const std::vector<SBSECTION>& sections = m_set->sections;
    const auto section = std::ranges::find_if(sections, [point](auto& each) { return Contains(each.rect, point); });
    const size_t index = section - sections.begin();
    // Gaps, separators and hidden sections swallow the click, while a disabled section still
    // reports it.
    if (section == sections.end() || section->hidden || section->IsSpacer())
        return;
    // A release counts just on the section where the press began: down on 2 and up on 3 reports
    // nothing, nor does a release without a press.
    if (message == WM_LBUTTONUP && pressed != index)
        return;
    if (message == WM_LBUTTONDOWN)
    {
        SetCapture(m_window);
        // Stored after SetCapture, so that a WM_CAPTURECHANGED arriving during that call cannot
        // wipe the new index.
        m_pressed = index;
    }
    Notify(EventOf(message),
           {.id = section->id, .point = ToScreen(m_window, point), .rect = ToScreen(m_window, section->rect)});
}

void SBOBJECT::EndPress()
{
    // The index is emptied before the capture is released, so a WM_CAPTURECHANGED sent by the
    // release finds nothing left to reset.
    if (std::exchange(m_pressed, std::nullopt))
        ReleaseCaptureOf(m_window);
}

// Callers fill in what is particular to the event, and the fields common to all are added here.
// Members are read before Deliver, since the bar may be gone when it returns.
LRESULT SBOBJECT::Notify(WORD code, SBEVENT event) const
{
    event.code = code;
    event.userValue = owner.userValue;
    event.setId = m_set->id;
    event.bar = m_window;
    return owner.Deliver(m_window, code, &event);
}
} // namespace bars
