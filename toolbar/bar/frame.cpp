// The floating frame plays border, caption and system menu itself, inside its client area.
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
// Windows uses the low four bits of the command itself, so they are cut off before comparing:
// 0xF063 becomes 0xF060, which is SC_CLOSE.
constexpr WPARAM SYSTEM_COMMAND_MASK = 0xFFF0;

// Top and bottom are tested first, so a corner counts as one of them and there is no diagonal
// resize. Right and bottom are exclusive: with inner.right at 200, x = 199 is inside and x = 200
// is on the edge.
int EdgeAt(const RECT& inner, POINT point)
{
    if (point.y < inner.top)
        return HTTOP;
    if (point.y >= inner.bottom)
        return HTBOTTOM;
    if (point.x < inner.left)
        return HTLEFT;
    return point.x >= inner.right ? HTRIGHT : HTCLIENT;
}

HCURSOR CursorFor(int hitCode)
{
    if (hitCode == HTCLIENT)
        return LoadCursorA(nullptr, IDC_ARROW);
    return LoadCursorA(nullptr, hitCode == HTLEFT || hitCode == HTRIGHT ? IDC_SIZEWE : IDC_SIZENS);
}
} // namespace

// An empty result sends the message on to DefWindowProcA in ToolbarProcedure; a value is the final
// answer.
std::optional<LRESULT> TBOBJECT::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
    {
        // The caption's colors depend on the focus. The rectangle grows by one row above and below
        // because PaintCaption draws a line at caption.bottom, just outside it.
        const RECT caption = Inset(CaptionRect(m_shape, ClientRect(m_frame)), 0, -1);
        InvalidateRect(m_frame, &caption, FALSE);
        return std::nullopt;
    }
    case WM_NCHITTEST:
        return HitTestFrame(UnpackPoint(lParam));
    case WM_SETCURSOR:
        // A child window passes this message up to its parent, with its own handle in wParam; the
        // cursor is then not the frame's to choose.
        if (reinterpret_cast<HWND>(wParam) != m_frame)
            return std::nullopt;
        SetCursor(CursorFor(m_hitCode));
        return TRUE;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = m_shape.button.cx / 2;
        return 0;
    case WM_SYSCHAR:
        if (wParam != VK_SPACE || !(HIWORD(lParam) & KF_ALTDOWN))
            return std::nullopt;
        OpenFrameMenu();
        return 0;
    case WM_SYSCOMMAND:
        // Closing only hides the bar; neither the frame nor the object is destroyed.
        if ((wParam & SYSTEM_COMMAND_MASK) != SC_CLOSE)
            return std::nullopt;
        Show(false);
        return 0;
    case WM_INITMENUPOPUP:
        CheckMenuItem(reinterpret_cast<HMENU>(wParam), TBMENU_STAYONTOP, IsTopmost() ? MF_CHECKED : MF_UNCHECKED);
        return 0;
    default:
        return std::nullopt;
    }
}

// The border answers HTCLIENT too, so that its clicks come to us and not to Windows.
LRESULT TBOBJECT::HitTestFrame(POINT screenPoint)
{
    // The edge is remembered apart from the answer: WM_SETCURSOR picks the cursor by it and
    // OnFrameButton starts a resize from it.
    m_hitCode = EdgeAt(Inset(WindowRect(m_frame), m_shape.frameBorder.cx, m_shape.frameBorder.cy), screenPoint);
    const RECT client = ClientRect(m_frame);
    const POINT point = ToClient(m_frame, screenPoint);
    const bool onTitle =
        Contains(CaptionRect(m_shape, client), point) && !Contains(MenuBoxRect(m_shape, client), point);
    // HTCAPTION lets Windows move the frame by its title. Otherwise the click arrives as a client
    // click, and OnBackgroundButton starts the bar's own drag, which can also dock.
    return onTitle && (barLocked || GetKeyState(VK_MENU) < 0) ? HTCAPTION : HTCLIENT;
}

// False hands the click back to OnMouseButton as an ordinary one. The menu box is tested before
// the edge.
bool TBOBJECT::OnFrameButton(UINT message, POINT point)
{
    const bool onMenuBox = Contains(MenuBoxRect(m_shape, ClientRect(m_frame)), point);
    if (onMenuBox && message == WM_LBUTTONDOWN)
        OpenFrameMenu();
    else if (onMenuBox && message == WM_LBUTTONDBLCLK)
        OnMenuCommand(TBMENU_CLOSE);
    else if (m_hitCode != HTCLIENT && message == WM_LBUTTONDOWN)
        RunFrameResize(ToScreen(m_frame, point));
    else
        return false;
    return true;
}

void TBOBJECT::OpenFrameMenu()
{
    const HMENU popup = GetSubMenu(m_menu.Get(), 0);
    if (!popup)
        return;
    const RECT box = ToScreen(m_frame, MenuBoxRect(m_shape, ClientRect(m_frame)));
    // With the box ending at 700 and four items of 20, the menu would reach 780; on a screen 768
    // high it therefore opens upwards from the top of the box.
    const bool fitsBelow = box.bottom + GetMenuItemCount(popup) * GetSystemMetrics(SM_CYMENU) <= ScreenSize().cy;
    // With the box left out, a second click on it closes the menu and can count as a double-click.
    TPMPARAMS around{sizeof around, box};
    TrackPopupMenuEx(popup, TPM_VERTICAL | (fitsBelow ? TPM_TOPALIGN : TPM_BOTTOMALIGN), box.left,
                     fitsBelow ? box.bottom : box.top, m_frame, &around);
}

void TBOBJECT::OnMenuCommand(int command)
{
    if (command == TBMENU_MOVE)
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        SendMessageA(m_frame, WM_SYSCOMMAND, SC_MOVE, MAKELPARAM(cursor.x, cursor.y));
    }
    else if (command == TBMENU_CLOSE)
    {
        Show(false);
    }
    else if (command == TBMENU_STAYONTOP)
    {
        const bool topmost = !IsTopmost();
        SetTopmost(topmost);
        Notify(TBEV_STAYONTOP, {.id = TBID_TOOLBAR, .extra = topmost});
    }
}

void TBOBJECT::RunFrameResize(POINT screenPoint)
{
    BeginTracking(MakeFrameResize(*this, m_hitCode, screenPoint));
    // The loop ends when EndTracking clears m_tracker, on the closing button or on loss of the
    // capture. It does not start if no tracker could be made. Dispatch holds a ToolbarPtr further
    // up the stack, so the object survives even if a message handled here destroys the bar.
    while (m_tracker)
    {
        MSG message{};
        // Zero means WM_QUIT and -1 an error. The quit is posted again because this nested loop
        // has swallowed it, and the outer loop must still see it.
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            EndTracking();
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool TBOBJECT::IsTopmost() const
{
    return GetWindowLongA(m_frame, GWL_EXSTYLE) & WS_EX_TOPMOST;
}

void TBOBJECT::SetTopmost(bool topmost)
{
    SetWindowPos(m_frame, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
} // namespace bars
