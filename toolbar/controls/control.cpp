/*
 * Holds what the kinds of control share: drawing at once, changing visibility and telling the
 * owner about mouse buttons. Redraw paints straight into the current window, while ChangeHidden
 * only invalidates, since a control that vanishes needs the bar to paint what lies beneath.
 */
#include "toolbar/controls/control.h"

#include "toolbar/bar/toolbar.h"

namespace bars
{
WORD MouseEventCode(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        return TBEV_LBUTTONDOWN;
    case WM_RBUTTONDOWN:
        return TBEV_RBUTTONDOWN;
    case WM_LBUTTONUP:
        return TBEV_LBUTTONUP;
    case WM_RBUTTONUP:
        return TBEV_RBUTTONUP;
    default:
        // Zero stands for no event, and NotifyMouse then stays silent.
        return 0;
    }
}

void TBControl::Redraw()
{
    if (m_destroyed || !m_bar.CanDraw())
        return;
    const ClientDC context(m_bar.Current());
    Draw(context.Get());
    // Drawing the control has just covered its selection mark, so that is drawn again on top.
    if (m_bar.IsSelected(*this))
        m_bar.DrawSelection(context.Get());
}

bool TBControl::ChangeHidden(bool& hidden, bool show)
{
    const bool wasShown = !std::exchange(hidden, !show);
    if (wasShown != show)
        m_bar.Invalidate(rect);
    return wasShown;
}

void TBControl::ApplyShowAndEnable(WORD state)
{
    // With neither bit of a pair set, that property stays as it is; with both set, hidden wins
    // here and enabled wins below.
    if (state & (TBCS_HIDDEN | TBCS_SHOWN))
        Show(!(state & TBCS_HIDDEN));
    if (state & (TBCS_ENABLED | TBCS_DISABLED))
        Enable(state & TBCS_ENABLED);
}

void TBControl::NotifyMouse(UINT message, POINT point)
{
    const HWND window = m_bar.Current();
    if (const WORD code = MouseEventCode(message))
    {
        m_bar.Notify(code,
                     {.id = id, .extra = GetState(), .point = ToScreen(window, point), .rect = ToScreen(window, rect)});
    }
}
} // namespace bars
