// What a toolbar does while the user holds a mouse button: drag the bar, drag a control, or resize the frame.
#pragma once

#include <memory>

#include "toolbar/controls/control.h"

namespace bars
{
// Stop always follows Start; Finish follows only when the user let go. Points are on the screen.
class MouseTracker : Pinned
{
public:
    virtual ~MouseTracker() = default;

    virtual void Start() {}
    virtual void Move(POINT point) = 0;
    virtual void Stop() {}
    virtual void Finish(POINT point) = 0;

    virtual bool EndsWith(UINT message) const { return message == WM_LBUTTONUP; }
    virtual bool Drags(const TBControl&) const { return false; }
};

// Each answers null when it cannot draw on the screen.
std::shared_ptr<MouseTracker> MakeBarDrag(TBOBJECT& bar, POINT point);
std::shared_ptr<MouseTracker> MakeControlDrag(TBOBJECT& bar, ControlPtr control, const RECT& lifted, POINT point);
std::shared_ptr<MouseTracker> MakeFrameResize(TBOBJECT& bar, int hitCode, POINT point);
} // namespace bars
