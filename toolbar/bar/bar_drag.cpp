// Dragging the whole bar: an outline follows the mouse, and the owner says at every move where it would land.
#include "support/module.h"
#include "toolbar/bar/toolbar.h"
#include "toolbar/resource.h"

namespace bars
{
namespace
{
// An inverted frame is moved over the screen while the owner is asked through notifications what
// each position means. Move erases the frame, shifts it, asks for the target, reshapes the frame
// to suit and draws it again; Finish asks for consent and only then passes the result to the bar.
// Until that moment the bar keeps its own placement, and m_placement and m_outline describe the
// frame alone. The owner's code runs inside these calls and may stop the drag or destroy the bar,
// so both are checked afterwards.
class BarDrag : public MouseTracker
{
public:
    BarDrag(TBOBJECT& bar, POINT point)
        : m_bar(bar), m_point(point), m_outline(WindowRect(bar.Current())), m_placement(bar.Shape().placement)
    {
    }

    void Start() override
    {
        ShowOutline(true);
        Ask(TBEV_DRAGSTART);
    }

    void Move(POINT point) override
    {
        // The frame must be erased while m_outline still holds the position it was drawn at; after
        // the shift, the old lines would stay on the screen.
        ShowOutline(false);
        m_outline = Shifted(m_outline, point.x - m_point.x, point.y - m_point.y);
        m_point = point;
        // The notification carries the previous target in extra, and the owner's answer then
        // replaces it.
        m_target = static_cast<WORD>(Ask(TBEV_DRAGQUERY));
        Reshape();
        // If the owner ended the drag while being asked, Stop has already erased the frame.
        // Drawing it again would leave it on the screen.
        if (m_stopped)
            return;
        ShowOutline(m_target != TBDRAG_NOMOVE);
        ShowNoMoveCursor(m_target == TBDRAG_NOMOVE);
    }

    void Stop() override
    {
        m_stopped = true;
        ShowNoMoveCursor(false);
        ShowOutline(false);
    }

    void Finish(POINT point) override
    {
        m_point = point;
        // The owner is asked first, so it hears of the end even when the target allows no move.
        // IsDestroyed comes last because the owner may destroy the bar while answering.
        if (Ask(TBEV_DRAGEND) == TBDRAG_ACCEPT && m_target != TBDRAG_NOMOVE && !m_bar.IsDestroyed())
            m_bar.AcceptDrag(IsMarkedDocked() ? m_placement : m_bar.FloatingPlacement(), m_outline);
    }

private:
    LRESULT Ask(WORD code)
    {
        return m_bar.Notify(code, {.id = TBID_TOOLBAR, .extra = m_target, .point = m_point, .rect = m_outline});
    }

    // A placement that is neither horizontal nor vertical counts as floating.
    bool IsMarkedDocked() const { return IsHorizontalPlace(m_placement) || IsVerticalPlace(m_placement); }

    void Reshape()
    {
        const bool toSide = (m_target == TBDRAG_LEFT || m_target == TBDRAG_RIGHT) && !IsVerticalPlace(m_placement);
        if (m_target == TBDRAG_FLOAT)
        {
            MarkFloating();
        }
        else if ((m_target == TBDRAG_TOP || m_target == TBDRAG_BOTTOM) && !IsHorizontalPlace(m_placement))
        {
            MarkDocked(m_target == TBDRAG_TOP ? TBPLACE_TOP : TBPLACE_BOTTOM, m_bar.Shape().HorizontalExtent());
        }
        else if (toSide && m_bar.HasWideControls())
        {
            // A bar with wide controls is not turned upright. The target becomes floating instead,
            // and the owner is told so; its answer to this is not used.
            m_target = TBDRAG_FLOAT;
            MarkFloating();
            Ask(TBEV_FLOATSTART);
        }
        else if (toSide)
        {
            MarkDocked(m_target == TBDRAG_LEFT ? TBPLACE_LEFT : TBPLACE_RIGHT, m_bar.Shape().VerticalExtent());
        }
    }

    void MarkFloating()
    {
        // A frame that already floats keeps its shape and just follows the mouse; it would
        // otherwise be centred anew at every move.
        if (!IsMarkedDocked())
            return;
        const SIZE size = m_bar.FrameSize(m_bar.FloatingPlacement());
        // The frame is centred on the mouse but not beyond coordinate 0: at x 50 with a width of
        // 200, 50 - 100 gives -50, which becomes 0. Coming from the top or bottom, the vertical
        // position is then replaced so that the outer edge stays where it was.
        POINT corner{std::max(0L, m_point.x - size.cx / 2), std::max(0L, m_point.y - size.cy / 2)};
        if (m_placement == TBPLACE_TOP)
            corner.y = m_outline.top;
        if (m_placement == TBPLACE_BOTTOM)
            corner.y = m_outline.bottom - size.cy;
        m_outline = RectAt(corner, size);
        m_placement = TBPLACE_FLOATING;
    }

    void MarkDocked(WORD placement, int extent)
    {
        const bool vertical = IsVerticalPlace(placement);
        // Turned swaps the axes for a vertical place, so one calculation serves both directions.
        // Only the thickness changes, centred on the mouse: at 300 with an extent of 30 the row
        // runs from 285 to 315.
        RECT row = Turned(m_outline, vertical);
        row.top = Turned(m_point, vertical).y - extent / 2;
        row.bottom = row.top + extent;
        m_outline = Turned(row, vertical);
        m_placement = placement;
    }

    // Drawing it a second time erases it.
    void ShowOutline(bool show)
    {
        // A repeated request must do nothing, because one more drawing would invert the frame to
        // the opposite of what was asked.
        if (std::exchange(m_outlineShown, show) == show)
            return;
        // A null window gives the context of the screen, so the frame can leave the bar. R2_NOT
        // inverts the pixels under the lines, and the hollow brush leaves the inside untouched.
        const ClientDC screen(nullptr);
        const SavedDC saved(screen.Get());
        SetROP2(screen.Get(), R2_NOT);
        SelectObject(screen.Get(), GetStockObject(HOLLOW_BRUSH));
        Rectangle(screen.Get(), m_outline.left, m_outline.top, m_outline.right, m_outline.bottom);
    }

    void ShowNoMoveCursor(bool show)
    {
        // The earlier cursor is saved only at the first request, or the no-move cursor would be
        // saved over it. It is optional because a null cursor is a valid earlier value that has to
        // be restored too.
        if (show && !m_usualCursor)
            m_usualCursor = SetCursor(LoadCursorA(ThisModule(), MAKEINTRESOURCEA(IDC_NO_MOVE)));
        else if (!show && m_usualCursor)
            SetCursor(*std::exchange(m_usualCursor, std::nullopt));
    }

    TBOBJECT& m_bar;
    POINT m_point;
    RECT m_outline;
    WORD m_placement; // of the outline; the bar keeps its own until the drag is accepted
    WORD m_target = 0;
    std::optional<HCURSOR> m_usualCursor;
    bool m_outlineShown = false;
    bool m_stopped = false;
};
} // namespace

std::shared_ptr<MouseTracker> MakeBarDrag(TBOBJECT& bar, POINT point)
{
    // Without a screen context no outline could be drawn, so the result is null and there is no
    // drag. The tracker keeps only a reference, so the bar object must outlive it.
    return ClientDC(nullptr).Get() ? std::make_shared<BarDrag>(bar, point) : nullptr;
}
} // namespace bars
