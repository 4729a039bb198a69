// The one window procedure of the docked window and the frame.
#include <algorithm>

#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
// The local pointer keeps the bar alive for the whole message, even if handling it destroys the
// bar. A window without a bar gives an empty result and gets the default handling.
std::optional<LRESULT> Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const ToolbarPtr bar = TBOBJECT::FromWindow(window))
        return bar->OnMessage(window, message, wParam, lParam);
    return std::nullopt;
}

std::string FirstFileName(HDROP drop)
{
    // The first call returns the length without the terminator, the second needs room for it: 5
    // characters are fetched with a size of 6. Only the first of several dropped files is read.
    std::string name(DragQueryFileA(drop, 0, nullptr, 0), '\0');
    DragQueryFileA(drop, 0, name.data(), static_cast<UINT>(name.size() + 1));
    return name;
}
} // namespace

LRESULT CALLBACK ToolbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Create gives the frame WS_POPUP, which tells the two windows apart before any object is
    // attached.
    const bool isDocked = !(GetWindowLongA(window, GWL_STYLE) & WS_POPUP);
    // Creating the docked window creates the bar and its frame. The -1 makes the window's creation
    // fail.
    if (message == WM_CREATE && isDocked)
        return Guarded([&] { return TBOBJECT::Create(window, *reinterpret_cast<CREATESTRUCTA*>(lParam)); }) ? 0 : -1;

    const std::optional<LRESULT> result = Guarded([&] { return Dispatch(window, message, wParam, lParam); });
    // Comes after Dispatch, where the bar has already destroyed itself, so the frame is found
    // through the window property and not through the object.
    if (message == WM_DESTROY && isDocked)
        TBOBJECT::DestroyFrameOf(window);
    return result ? *result : DefWindowProcA(window, message, wParam, lParam);
}

std::optional<LRESULT> TBOBJECT::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DESTROY:
        // The bar ends with its docked window; the frame's WM_DESTROY does not end it.
        if (window == m_docked)
            Destroy();
        return 0;
    case WM_SIZE:
        // The window not in use is resized too, for instance to nothing at creation, and must not
        // lay out the controls.
        if (window == Current())
            LayOut();
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_SHOWWINDOW:
        // A frame that goes and comes with its minimized owner has not been hidden.
        if (window == Current() && lParam == 0)
            m_visible = wParam;
        return std::nullopt;
    case WM_WINDOWPOSCHANGING:
        // Keeps the window not in use hidden, even when something else tries to show it, such as
        // the docked window while the bar floats.
        if (window != Current())
            reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
        return std::nullopt;
    case WM_COMMAND:
        return OnCommand(wParam, reinterpret_cast<HWND>(lParam));
    case WM_TIMER:
        tooltips.OnTimer();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, UnpackPoint(lParam));
        return 0;
    case WM_MOUSELEAVE:
        Tooltips::OnMouseLeft(window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        OnMouseButton(message, UnpackPoint(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Taking the capture again for the same window also sends this message; the press or drag
        // then goes on.
        if (reinterpret_cast<HWND>(lParam) != window)
        {
            EndPress();
            EndTracking();
        }
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case TBMSG_GETEXTENT:
        return m_shape.Extents();
    case TBMSG_REPOSITION:
        return Reposition();
    case TBMSG_HOVEREND:
        tooltips.OnHoverEnd();
        return 0;
    default:
        // The docked window leaves the rest to the default handling.
        return window == m_frame ? OnFrameMessage(message, wParam, lParam) : std::nullopt;
    }
}

LRESULT TBOBJECT::OnCommand(WPARAM idAndCode, HWND child)
{
    // Without a child window the command comes from the frame's menu; otherwise the low word is
    // the id of a control's child window.
    if (!child)
    {
        OnMenuCommand(LOWORD(idAndCode));
        return 0;
    }
    const auto found = std::ranges::find(m_controls, LOWORD(idAndCode), &TBControl::childId);
    const ControlPtr control = found == m_controls.end() ? nullptr : *found;
    // The local pointer keeps the control alive if its handler removes it from the bar.
    return control ? control->OnCommand(child, HIWORD(idAndCode)) : 0;
}

void TBOBJECT::OnDropFiles(HDROP drop)
{
    // Frees the drop on each way out, early returns included.
    const ScopeExit finish([drop] { DragFinish(drop); });
    POINT point{};
    // DragQueryPoint also returns zero for a drop outside the client area.
    if (!DragQueryPoint(drop, &point) || !Contains(ClientRect(Current()), point))
        return;
    const std::string name = FirstFileName(drop);
    if (name.empty())
        return;
    const ControlPtr control = ControlAt(point);
    // The event points into the local string, so the file name is valid only while the owner
    // handles the notification.
    Notify(TBEV_FILEDROPPED,
           {.id = control ? control->id : TBID_TOOLBAR, .point = ToScreen(Current(), point), .fileName = name.c_str()});
}
} // namespace bars
