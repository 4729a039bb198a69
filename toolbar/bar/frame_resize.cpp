// Resizing the frame by one edge, with a rubber band. A toolbox snaps to whole columns and rows.
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
// Start draws the band, Move replaces it and Stop erases it. The frame itself changes only in
// Finish, which OnMouseButton calls after EndTracking; losing the capture calls Stop alone, so the
// resize is dropped.
class FrameResize : public MouseTracker
{
public:
    // m_band is initialized from m_start, so m_start has to stay declared before it.
    FrameResize(TBOBJECT& bar, int hitCode, POINT point)
        : m_bar(bar), m_edge(hitCode), m_grip(point), m_start(WindowRect(bar.Frame())), m_band(m_start),
          m_columns(bar.Shape().columns)
    {
        const SIZE border = bar.Shape().frameBorder;
        // These are starting values. The message sent below goes through the frame's window
        // procedure, where OnFrameMessage sets the smallest width.
        m_limits.ptMinTrackSize = {bar.Shape().button.cx / 2, bar.Shape().button.cy / 2};
        m_limits.ptMaxTrackSize = {ScreenSize().cx + 2 * border.cx, ScreenSize().cy + 2 * border.cy};
        SendMessageA(bar.Frame(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m_limits));
    }

    void Start() override { InvertBand(); }

    void Move(POINT point) override
    {
        SIZE size = DraggedSize(point);
        if (const BarShape& shape = m_bar.Shape(); shape.placement == TBPLACE_TOOLBOX)
        {
            // A side edge derives the columns from the width, the top or bottom edge from the
            // height. Either way ToolboxSize then gives both dimensions, so the band can also
            // change across the drag.
            const int columns = m_edge == HTLEFT || m_edge == HTRIGHT
                                    ? ColumnsForWidth(shape, size.cx)
                                    : ColumnsForHeight(m_bar.Controls(), shape, size.cy);
            // The same number of columns means the same band, so there is nothing to redraw.
            if (std::exchange(m_columns, columns) == columns)
                return;
            size = ToolboxSize(m_bar.Controls(), shape, columns);
        }
        // The edge opposite the dragged one stays put. With a start from 100 to 300, dragging the
        // left edge to a width of 250 puts it at 50.
        const RECT band = RectAt({m_edge == HTLEFT ? m_start.right - size.cx : m_start.left,
                                  m_edge == HTTOP ? m_start.bottom - size.cy : m_start.top},
                                 size);
        if (EqualRect(&band, &m_band))
            return;
        // Inverting twice restores the screen, so the old band must be inverted again before
        // m_band changes.
        InvertBand();
        m_band = band;
        InvertBand();
    }

    void Stop() override
    {
        InvertBand();
        // When the capture is taken away, the resize's loop is still waiting for a message.
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    }

    void Finish(POINT) override { m_bar.ResizeFrame(m_band, m_columns); }

private:
    SIZE DraggedSize(POINT point) const
    {
        SIZE size = SizeOf(m_start);
        // Growth is measured outwards from the grip: 20 pixels to the right add 20 at the right
        // edge and take 20 away at the left.
        if (m_edge == HTLEFT || m_edge == HTRIGHT)
            size.cx += m_edge == HTRIGHT ? point.x - m_grip.x : m_grip.x - point.x;
        else
            size.cy += m_edge == HTBOTTOM ? point.y - m_grip.y : m_grip.y - point.y;
        // The minimum is applied last and wins if the limits contradict each other.
        return {std::max(m_limits.ptMinTrackSize.x, std::min(size.cx, m_limits.ptMaxTrackSize.x)),
                std::max(m_limits.ptMinTrackSize.y, std::min(size.cy, m_limits.ptMaxTrackSize.y))};
    }

    void InvertBand() const
    {
        const SIZE border = m_bar.Shape().frameBorder;
        const RECT inner = Inset(m_band, border.cx - 1, border.cy - 1);
        // The strips must not overlap, since a pixel inverted twice would vanish from the band.
        // The side strips therefore run only between the top and bottom ones.
        const RECT strips[] = {{m_band.left, m_band.top, m_band.right, inner.top},
                               {m_band.left, inner.bottom, m_band.right, m_band.bottom},
                               {m_band.left, inner.top, inner.left, inner.bottom},
                               {inner.right, inner.top, m_band.right, inner.bottom}};
        const ClientDC screen(nullptr);
        for (const RECT& strip : strips)
            Pattern(screen.Get(), strip, m_bar.Resources().RubberBandBrush(), PATINVERT);
    }

    TBOBJECT& m_bar;
    int m_edge;
    POINT m_grip;
    RECT m_start;
    RECT m_band;
    int m_columns;
    MINMAXINFO m_limits{};
};
} // namespace

std::shared_ptr<MouseTracker> MakeFrameResize(TBOBJECT& bar, int hitCode, POINT point)
{
    // Without a screen context no band could be drawn; BeginTracking ignores the null and no
    // resize starts.
    return ClientDC(nullptr).Get() ? std::make_shared<FrameResize>(bar, hitCode, point) : nullptr;
}
} // namespace bars
