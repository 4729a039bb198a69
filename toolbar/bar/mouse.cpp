// The mouse on a toolbar: who gets a click, and who holds the capture.
#include "toolbar/bar/toolbar.h"

namespace bars
{
void TBOBJECT::BeginPress(TBControl& control)
{
    // The old press ends before the capture is taken and the new one is recorded after it. Taking
    // the capture can send WM_CAPTURECHANGED to the bar's other window, which would otherwise
    // cancel the new press.
    EndPress();
    SetCapture(Current());
    m_pressed = &control;
}

void TBOBJECT::EndPress()
{
    // Cleared before the capture is released: the release sends WM_CAPTURECHANGED, which calls
    // this again and must find nothing to end.
    if (TBControl* control = std::exchange(m_pressed, nullptr))
    {
        control->OnPressCancelled();
        ReleaseCaptureOf(Current());
    }
}

void TBOBJECT::BeginTracking(std::shared_ptr<MouseTracker> tracker)
{
    if (!tracker)
        return;
    SetCapture(Current());
    // Stored before Start, while the parameter keeps the tracker alive should Start lead to
    // EndTracking.
    m_tracker = tracker;
    tracker->Start();
}

void TBOBJECT::EndTracking()
{
    if (const auto tracker = std::exchange(m_tracker, nullptr))
    {
        tracker->Stop();
        // Both windows are released, as the bar may have changed windows since the capture was
        // taken.
        ReleaseCaptureOf(m_docked);
        ReleaseCaptureOf(m_frame);
    }
}

void TBOBJECT::OnMouseButton(UINT message, POINT point)
{
    if (!m_shape.IsDocked() && !m_tracker && OnFrameButton(message, point))
        return;
    tooltips.StopTimer();
    if (const auto tracker = m_tracker)
    {
        if (tracker->EndsWith(message))
        {
            // The point is converted first, and Finish runs last, when the capture is gone and
            // m_tracker is empty: it may dock or float the bar, which changes Current().
            const POINT screenPoint = ToScreen(Current(), point);
            EndTracking();
            tracker->Finish(screenPoint);
        }
        // Other buttons are swallowed while something is being dragged.
        return;
    }

    const ControlPtr control = ActiveControlAt(point);
    // Letting go anywhere but on the pressed control cancels the press before the release is
    // handled.
    if (message == WM_LBUTTONUP && control.get() != m_pressed)
        EndPress();
    if (control)
        OnControlButton(control, message, point);
    else
        OnBackgroundButton(message, point);
    // A button that was disabled while it was down has not let go.
    if (message == WM_LBUTTONUP)
        EndPress();
}

void TBOBJECT::OnControlButton(const ControlPtr& control, UINT message, POINT point)
{
    tooltips.OnClick();
    // Locked controls react to clicks; unlocked ones are dragged about instead.
    if (m_controlsLocked)
    {
        control->OnMouse(message, point);
        tooltips.RestartTimer();
    }
    else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
    {
        RECT lifted = control->rect;
        if (message == WM_RBUTTONDOWN)
        {
            // The right button lifts the outline of the whole touching run: 0 to 24 and 24 to 48
            // become 0 to 48.
            for (const ControlPtr& neighbour : TouchingRun(m_controls, m_shape, IndexOf(*control)))
                UnionRect(&lifted, &lifted, &neighbour->rect);
        }
        BeginTracking(MakeControlDrag(*this, control, ToScreen(Current(), lifted), ToScreen(Current(), point)));
    }
}

void TBOBJECT::OnBackgroundButton(UINT message, POINT point)
{
    const POINT screenPoint = ToScreen(Current(), point);
    if (message == WM_LBUTTONDOWN && !barLocked)
    {
        BeginTracking(MakeBarDrag(*this, screenPoint));
        return;
    }
    WORD code = MouseEventCode(message);
    if (message == WM_LBUTTONDBLCLK)
    {
        m_doubleClickPending = true;
        code = TBEV_LBUTTONDBLCLK;
    }
    // Windows sends down, up, double-click, up. The last up belongs to the double-click already
    // reported and is dropped.
    if (message == WM_LBUTTONUP && std::exchange(m_doubleClickPending, false))
        return;
    if (code)
        Notify(code, {.id = TBID_TOOLBAR, .point = screenPoint});
}

// A drag comes before a pressed control. Hovering counts only with neither button down.
void TBOBJECT::OnMouseMove(WPARAM keys, POINT point)
{
    if (const auto tracker = m_tracker)
        tracker->Move(ToScreen(Current(), point));
    else if (m_pressed)
        m_pressed->OnMouseMove(point);
    else if (!(keys & (MK_LBUTTON | MK_RBUTTON)))
        tooltips.OnHover(point);
}
} // namespace bars
