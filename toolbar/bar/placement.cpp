// Where a toolbar is and how large: docking, floating, and the change from one window to the other.
#include "toolbar/bar/toolbar.h"

namespace bars
{
// Places the controls in the window as it is; Rearrange also fits the frame to them.
void TBOBJECT::LayOut()
{
    LayOutControls(m_controls, m_shape, ClientRect(Current()));
    ForEachControl([](TBControl& control) { control.Moved(true); });
}

void TBOBJECT::Rearrange()
{
    // Callers such as Remove come here after notifying the owner, who may have destroyed the bar.
    if (IsDestroyed())
        return;
    LayOut();
    // The frame keeps its top left corner and takes the size its controls need. A docked bar keeps
    // its size.
    if (!m_shape.IsDocked())
        PlaceWindow(m_frame, RectAt(TopLeft(WindowRect(m_frame)), FrameSize(m_shape.placement)));
    Invalidate();
}

SIZE TBOBJECT::FrameSize(WORD placement) const
{
    return placement == TBPLACE_TOOLBOX ? ToolboxSize(m_controls, m_shape, m_shape.columns)
                                        : FloatingSize(m_controls, m_shape);
}

// In the parent's client area. What `asked` leaves at zero reaches to the parent's edge.
RECT TBOBJECT::EdgeRect(WORD placement, const RECT& asked) const
{
    // The calculation treats the bar as horizontal, and Turned swaps the axes before and after.
    // With a parent of 800 by 600, an extent of 30 and nothing asked, a bottom bar runs from 0 to
    // 800 and from 570 to 600.
    const bool vertical = IsVerticalPlace(placement);
    const RECT parent = Turned(ClientRect(GetParent(m_docked)), vertical);
    const int extent = vertical ? m_shape.VerticalExtent() : m_shape.HorizontalExtent();
    RECT row = Turned(asked, vertical);
    if (Width(row) <= 0)
        row.right = parent.right;
    if ((placement == TBPLACE_BOTTOM || placement == TBPLACE_RIGHT) && row.top == 0)
        row.top = parent.bottom - extent;
    row.bottom = placement == TBPLACE_RIGHT ? parent.bottom : row.top + extent;
    return Turned(row, vertical);
}

void TBOBJECT::SetOrientation(const RECT* rect, WORD placement)
{
    const RECT asked = rect ? *rect : RECT{};
    // For a toolbox the rectangle's right is not a coordinate but the number of columns.
    const bool newColumns = placement == TBPLACE_TOOLBOX && asked.right != 0;
    if (placement == 0 || (placement == m_shape.placement && !newColumns))
    {
        // With no change of placement, a floating bar only moves to the given corner and keeps its
        // size.
        if (rect && !m_shape.IsDocked())
            PlaceWindow(m_frame, RectAt(TopLeft(asked), SizeOf(WindowRect(m_frame))));
    }
    else if (IsHorizontalPlace(placement) || IsVerticalPlace(placement))
    {
        SwitchTo(placement, ToScreen(GetParent(m_docked), EdgeRect(placement, asked)));
    }
    else if (placement == TBPLACE_FLOATING)
    {
        Float(TopLeft(asked));
    }
    else if (placement == TBPLACE_TOOLBOX)
    {
        m_floatsAsToolbox = true;
        // A negative number gets this far too, but leaves the columns as they are.
        if (asked.right > 0)
            m_shape.columns = asked.right;
        // The columns must be set by now, since FrameSize reads them. The placement is passed
        // along because the shape still holds the old one.
        SwitchTo(placement, RectAt(TopLeft(asked), FrameSize(placement)));
    }
}

void TBOBJECT::Float(POINT corner)
{
    SwitchTo(TBPLACE_FLOATING, RectAt(corner, FrameSize(TBPLACE_FLOATING)));
}

void TBOBJECT::AcceptDrag(WORD placement, RECT outline)
{
    // Once dragged, the bar has its own place, and Reposition no longer moves it.
    m_autoPlaced = false;
    if (IsHorizontalPlace(placement))
        outline.bottom = outline.top + m_shape.HorizontalExtent();
    if (IsVerticalPlace(placement))
        outline.right = outline.left + m_shape.VerticalExtent();
    SwitchTo(placement, outline);
    Notify(TBEV_PLACECHANGED, {.id = TBID_TOOLBAR, .rect = outline});
}

void TBOBJECT::SwitchTo(WORD placement, const RECT& screenRect)
{
    if (m_shape.IsDocked() && placement == m_shape.placement)
    {
        Invalidate();
        return;
    }
    // Must precede the change of placement: EndPress releases the capture of Current(), which
    // still has to be the window that took it.
    EndPress();
    const HWND before = Current();
    m_shape.placement = placement;
    const HWND window = Current();
    if (window != before)
    {
        ShowWindow(before, SW_HIDE);
        // The controls' windows move to the other window, which also takes over the enabled state
        // below.
        ForEachControl([window](TBControl& control) { control.SetParentWindow(window); });
        EnableWindow(window, IsWindowEnabled(before));
    }
    // The calls above can reach the owner, who may have destroyed the bar.
    if (IsDestroyed())
        return;

    const POINT corner = TopLeft(screenRect);
    // The rectangle is in screen coordinates, but a docked window is positioned in its parent's
    // client area.
    PlaceWindow(window, RectAt(m_shape.IsDocked() ? ToClient(GetParent(window), corner) : corner, SizeOf(screenRect)));
    // Called outright, because placing a window without changing its size sends no WM_SIZE.
    LayOut();
    Invalidate();
    // Docking shows even a hidden bar; floating leaves a hidden one hidden.
    if (m_visible || m_shape.IsDocked())
    {
        m_visible = true;
        ShowWindow(window, SW_SHOWNA);
    }
}

// The answer depends on the state: 0 when floating, the bar's own extent when it was placed by
// hand, otherwise the first coordinate beyond it. A top bar of 30 gives 31, a bottom bar starting
// at 570 gives 569.
int TBOBJECT::Reposition()
{
    if (!m_shape.IsDocked())
        return 0;
    if (!m_autoPlaced)
        return m_shape.Extent();
    const RECT edge = EdgeRect(m_shape.placement, {});
    PlaceWindow(m_docked, edge);
    Invalidate();
    const RECT row = Turned(edge, m_shape.IsVertical());
    return m_shape.IsAtFarEdge() ? row.top - 1 : row.bottom + 1;
}

void TBOBJECT::SetColumns(int columns)
{
    // The number is kept in any placement and takes effect when the bar next becomes a toolbox.
    if (std::exchange(m_shape.columns, columns) != columns && m_shape.placement == TBPLACE_TOOLBOX)
        Rearrange();
}

void TBOBJECT::ResizeFrame(const RECT& rect, int columns)
{
    // Set before the frame is placed, because the WM_SIZE this causes already lays out the
    // controls.
    m_shape.columns = columns;
    PlaceWindow(m_frame, rect);
    LayOut();
}

void TBOBJECT::SetSizeSet(TBSIZESET sizeSet)
{
    const TBSIZESET before = std::exchange(m_sizeSet, std::move(sizeSet));
    const bool withText = m_sizeSet.withText;
    // With size and text setting unchanged, the layout still holds and a repaint is enough.
    if (before.width == m_sizeSet.width && before.height == m_sizeSet.height && before.withText == withText)
    {
        Invalidate();
        return;
    }
    m_shape.button = {m_sizeSet.width, m_sizeSet.height};
    ForEachControl([withText](TBControl& control) {
        control.SetButtonSize();
        control.SetText(std::nullopt, withText);
    });
    ApplyExtents();
}

LRESULT TBOBJECT::SetBorders(int spacing, int side, int top)
{
    // A negative value leaves that setting alone. The two borders are stored one larger than
    // given, so 0 becomes 1.
    if (spacing >= 0)
        m_shape.spacing = spacing;
    if (side >= 0)
        m_shape.sideBorder = side + 1;
    if (top >= 0)
        m_shape.topBorder = top + 1;
    return ApplyExtents();
}

LRESULT TBOBJECT::ApplyExtents()
{
    if (m_shape.IsDocked())
    {
        const bool vertical = m_shape.IsVertical();
        const RECT onScreen = WindowRect(m_docked);
        RECT row = Turned(RectAt(ToClient(GetParent(m_docked), TopLeft(onScreen)), SizeOf(onScreen)), vertical);
        // The side at the parent's edge stays fixed. A bottom bar from 570 to 600 that now needs
        // 40 becomes 560 to 600, while a top bar grows downwards.
        if (m_shape.IsAtFarEdge())
            row.top = row.bottom - m_shape.Extent();
        else
            row.bottom = row.top + m_shape.Extent();
        PlaceWindow(m_docked, Turned(row, vertical));
    }
    Rearrange();
    // The owner gets both thicknesses, x for a vertical bar and y for a horizontal one, whichever
    // is in use.
    const POINT extents{m_shape.VerticalExtent(), m_shape.HorizontalExtent()};
    return Notify(TBEV_RESIZED, {.id = TBID_TOOLBAR, .point = extents, .rect = WindowRect(Current())});
}

bool TBOBJECT::Show(bool show)
{
    // Read before ShowWindow, whose WM_SHOWWINDOW sets m_visible as well. The owner is told only
    // when a visible bar is hidden, so hiding it twice notifies once.
    const bool wasVisible = std::exchange(m_visible, show);
    const bool result = ShowWindow(Current(), show ? SW_SHOWNA : SW_HIDE);
    if (wasVisible && !show)
        Notify(TBEV_HIDDEN);
    return result;
}
} // namespace bars
