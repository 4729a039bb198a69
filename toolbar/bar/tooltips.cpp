/*
 * Decides when a tip appears, asks the owner for its text and places it near the cursor. A hover
 * over a new control is reported to the owner first; then it either restarts the timer or, in
 * immediate mode, shows the tip directly. The timer shows the first tip and switches immediate
 * mode on, and a click or the end of the hover takes that back unless the delay is 0. One mouse
 * hook, shared by all bars through g_watch, notices the mouse leaving and posts TBMSG_HOVEREND to
 * the watched window.
 */
#include "toolbar/bar/tooltips.h"

#include "standins/vnlocale/vnlocale.h"
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
// A delay from 1 to 100 starts no timer in RestartTimer; 0 needs none, as tips then come at once.
constexpr int SHORTEST_TIMED_DELAY = 101;
constexpr COLORREF TIP_BACKGROUND = RGB(255, 255, 65);
constexpr LONG TIP_WRAP_WIDTH = 400;
constexpr UINT TIP_FORMAT = DT_WORDBREAK | DT_NOPREFIX;
constexpr SIZE TIP_MARGIN{2, 1};

// The mouse is over one bar at most, so one hook tells for all of them when it has left.
struct
{
    OwnedHook hook;
    HWND window = nullptr;
    RECT rect{};
} g_watch;

void StopWatching()
{
    g_watch.hook.Reset();
    g_watch.window = nullptr;
}

LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM details)
{
    // The rest of the chain runs first, because OnMouseLeft below may remove this very hook. Its
    // answer is returned unchanged.
    const LRESULT result = CallNextHookEx(nullptr, code, message, details);
    // A negative code must only be passed on, and with HC_NOREMOVE the message stays in the queue
    // and will be seen again.
    if (code >= 0 && code != HC_NOREMOVE)
    {
        const auto& event = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(details);
        // Both the point and the rectangle are in screen coordinates. Another window of this
        // thread, even a child of the bar, counts as having left.
        if (message == WM_NCMOUSEMOVE || event.hwnd != g_watch.window || !Contains(g_watch.rect, event.pt))
            Tooltips::OnMouseLeft(g_watch.window);
    }
    return result;
}

RECT TipRect(const std::string& text, POINT point)
{
    const ClientDC screen(nullptr);
    const SelectedObject font(screen.Get(), INTGetUIFont());
    RECT extent{0, 0, TIP_WRAP_WIDTH, 0};
    DrawTextA(screen.Get(), text.c_str(), -1, &extent, TIP_FORMAT | DT_CALCRECT);

    const SIZE size{extent.right + 2 * TIP_MARGIN.cx, extent.bottom + 2 * TIP_MARGIN.cy};
    const int halfCursor = GetSystemMetrics(SM_CYCURSOR) / 2;
    POINT corner{point.x, point.y + halfCursor};
    // On a screen 800 wide, a tip 124 wide at x = 700 would end at 824, so it moves left to 800 -
    // 124 - 1 = 675.
    if (corner.x + size.cx > ScreenSize().cx)
        corner.x = std::max(0L, ScreenSize().cx - size.cx - 1);
    // Too low, the tip goes above the cursor instead of sliding up under it. With height 600, y =
    // 590, a tip 15 high and half a cursor of 16, the top becomes 590 - 15 - 16 - 1 = 558.
    if (corner.y + size.cy > ScreenSize().cy)
        corner.y = std::max(0L, point.y - size.cy - halfCursor - 1);
    return RectAt(corner, size);
}
} // namespace

void TBTIPWINDOW::Show(HWND owner, std::string text, POINT screenPoint)
{
    m_text = std::move(text);
    const RECT rect = TipRect(m_text, screenPoint);
    if (Handle())
    {
        Hide();
        PlaceWindow(Handle(), rect);
    }
    else if (!RegisterWindowClass(TOOLTIP_CLASS, CS_VREDRAW | CS_HREDRAW) ||
             !Create(TOOLTIP_CLASS, {.style = WS_POPUP, .bounds = rect, .parent = owner}))
    {
        return;
    }
    // SW_SHOWNA leaves the activation where it is, so a tip does not take the keyboard from the
    // user's window.
    ShowWindow(Handle(), SW_SHOWNA);
    UpdateWindow(Handle());
}

LRESULT TBTIPWINDOW::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Paint fills the whole client area, so erasing first would only flicker.
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message != WM_PAINT)
        return Window::OnMessage(message, wParam, lParam);
    Paint();
    return 0;
}

void TBTIPWINDOW::Paint() const
{
    const PaintDC paint(Handle());
    const RECT client = ClientRect(Handle());
    Fill(paint.Get(), client, TIP_BACKGROUND);
    FrameRect(paint.Get(), &client, GetSysColorBrush(COLOR_WINDOWFRAME));

    const SelectedObject font(paint.Get(), INTGetUIFont());
    // The margin, font and format must match those in TipRect, or lines would break elsewhere than
    // measured.
    RECT area = Inset(client, TIP_MARGIN.cx, TIP_MARGIN.cy);
    SetBkMode(paint.Get(), TRANSPARENT);
    DrawTextA(paint.Get(), m_text.c_str(), -1, &area, TIP_FORMAT);
}

int Tooltips::SetDelay(int delay)
{
    if (delay <= 0)
    {
        StopTimer();
        m_window.Destroy();
    }
    m_immediate = delay == 0;
    // Every negative delay is stored as OFF: after SetDelay(-7) the next call answers -1. A
    // positive delay counts from the next RestartTimer.
    return std::exchange(m_delay, std::max(delay, OFF));
}

void Tooltips::Shutdown()
{
    SetDelay(OFF);
    // The watch may belong to another bar by now, and that one must keep it.
    if (g_watch.window == m_bar.Docked() || g_watch.window == m_bar.Frame())
        StopWatching();
}

void Tooltips::RestartTimer()
{
    static UINT_PTR lastTimerId = 0;
    StopTimer();
    // The timer belongs to the docked window even while the bar floats, so StopTimer still finds
    // it after the bar has changed windows.
    if (m_delay >= SHORTEST_TIMED_DELAY)
        m_timerId = SetTimer(m_bar.Docked(), ++lastTimerId, m_delay, nullptr);
}

void Tooltips::StopTimer()
{
    if (m_timerId)
        KillTimer(m_bar.Docked(), std::exchange(m_timerId, 0));
}

void Tooltips::OnHover(POINT point)
{
    const HWND window = m_bar.Current();
    const ControlPtr control = m_bar.ActiveControlAt(point);
    const DWORD id = control ? control->id : TBID_TOOLBAR;
    if (!control)
        StopTimer();
    // Moves within one control end here, without restarting the timer. The id is stored before the
    // owner is told, so a nested hover over the same control is not reported twice.
    if (std::exchange(m_hoverId, id) == id)
        return;

    const POINT screenPoint = ToScreen(window, point);
    m_bar.Notify(TBEV_HOVERCHANGE,
                 {.id = id, .point = screenPoint, .rect = control ? ToScreen(window, control->rect) : RECT{}});
    // The owner may have removed the control during the notification; the ControlPtr keeps the
    // object readable for this test.
    if (!control || control->IsDestroyed())
    {
        m_window.Hide();
        return;
    }
    control->OnMouseMove(point);
    if (!m_immediate)
        RestartTimer();
    else if (WatchMouse())
        Show(*control, screenPoint);
}

void Tooltips::OnTimer()
{
    // A window timer repeats until it is killed, so this makes it fire once.
    StopTimer();
    POINT cursor{};
    GetCursorPos(&cursor);
    if (m_delay == OFF || !Contains(WindowRect(m_bar.Current()), cursor))
        return;
    const ControlPtr control = m_bar.ActiveControlAt(ToClient(m_bar.Current(), cursor));
    if (!control || !WatchMouse())
        return;
    m_hoverId = control->id;
    // Set before Show, because the owner may call SetDelay while it is asked for the text, and
    // that choice has to stand.
    m_immediate = true;
    Show(*control, cursor);
}

void Tooltips::OnClick()
{
    m_window.Hide();
    m_immediate = m_delay == 0;
}

void Tooltips::OnHoverEnd()
{
    m_window.Destroy();
    m_immediate = m_delay == 0;
    // Forgotten, so that coming back to the same control counts as a change.
    m_hoverId = 0;
}

void Tooltips::OnMouseLeft(HWND window)
{
    // The hook and other callers may report the same departure; only the first finds the window
    // still watched.
    if (!window || window != g_watch.window)
        return;
    StopWatching();
    PostMessageA(window, TBMSG_HOVEREND, 0, 0);
}

bool Tooltips::WatchMouse() const
{
    const HWND window = m_bar.Current();
    if (g_watch.window == window)
        return true;
    // Lets the window watched so far end its hover before the single watch moves on.
    OnMouseLeft(g_watch.window);
    g_watch.hook.Reset(SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId()));
    // Without the hook the caller shows no tip, since its hiding could not be relied on.
    if (!g_watch.hook)
        return false;
    g_watch.window = window;
    g_watch.rect = WindowRect(window);

    // The hook does not see the mouse go to another program's window.
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window};
    TrackMouseEvent(&request);
    return true;
}

void Tooltips::Show(const TBControl& control, POINT screenPoint)
{
    const TBEVENT event{.id = control.id, .point = screenPoint, .rect = ToScreen(m_bar.Current(), control.rect)};
    const auto* text = reinterpret_cast<const char*>(m_bar.Notify(TBEV_TOOLTIPTEXT, event));
    // Meanwhile the owner may have switched tooltips off.
    if (control.IsDestroyed() || m_delay == OFF || !text || !*text)
        m_window.Hide();
    else
        m_window.Show(m_bar.Frame(), text, screenPoint);
}
} // namespace bars
