// Dragging one control to another place on its bar, or off the bar to remove it.
#include "toolbar/bar/toolbar.h"
#include "toolbar/drag_image.h"

namespace bars
{
namespace
{
class ControlDrag : public MouseTracker
{
public:
    ControlDrag(TBOBJECT& bar, ControlPtr control, std::unique_ptr<TBDRAGIMAGE> image)
        : m_bar(bar), m_control(std::move(control)), m_image(std::move(image))
    {
    }

    void Move(POINT point) override { m_image->Follow(point); }
    bool EndsWith(UINT message) const override { return message == WM_LBUTTONUP || message == WM_RBUTTONUP; }
    bool Drags(const TBControl& control) const override { return &control == m_control.get(); }

    // The image has left a hole in the bar.
    void Stop() override { m_bar.Invalidate(); }

    void Finish(POINT point) override
    {
        m_image->Follow(point);
        const HWND window = m_bar.Current();
        const RECT client = ClientRect(window);
        const RECT dropped = RectAt(ToClient(window, m_image->Corner()), SizeOf(m_control->rect));
        if (RECT overlap; !IntersectRect(&overlap, &dropped, &client))
        {
            m_image.reset();
            m_bar.DropOutside(m_control);
            return;
        }
        // The leading edge decides, in its middle: a corner would miss the row at the slightest slip.
        const bool vertical = m_bar.Shape().IsVertical();
        const RECT row = Turned(dropped, vertical);
        m_bar.Drop(m_control, Turned(POINT{row.left, (row.top + row.bottom) / 2}, vertical));
        m_image->SlideTo(ToScreen(window, TopLeft(m_control->rect)));
    }

private:
    TBOBJECT& m_bar;
    ControlPtr m_control;
    std::unique_ptr<TBDRAGIMAGE> m_image;
};
} // namespace

std::shared_ptr<MouseTracker> MakeControlDrag(TBOBJECT& bar, ControlPtr control, const RECT& lifted, POINT point)
{
    auto image = TBDRAGIMAGE::Lift(lifted, point, TBDRAGIMAGE::Leaves::Hole);
    return image ? std::make_shared<ControlDrag>(bar, std::move(control), std::move(image)) : nullptr;
}
} // namespace bars
