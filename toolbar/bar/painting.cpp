// Painting the docked window and the frame.
#include "support/window.h"
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
constexpr int SELECTION_WIDTH = 3;
constexpr size_t CAPTION_LENGTH = 128;

// A separator is too thin to frame, so a square of 8 centred on it stands in. For one from 10 to
// 16 the left side is (10 + 16 - 8) / 2 = 9, giving 9 to 17.
RECT SelectedRect(const TBControl& control)
{
    constexpr LONG SIDE = 8;
    const RECT& rect = control.rect;
    if (control.kind != TBKIND_SEPARATOR || IsRectEmpty(&rect))
        return rect;
    return RectAt({(rect.left + rect.right - SIDE) / 2, (rect.top + rect.bottom - SIDE) / 2}, {SIDE, SIDE});
}

void DrawMenuBox(HDC context, const RECT& box)
{
    constexpr SIZE HANDLE{6, 3};
    const LONG side = Height(box);
    // In a box 18 high the shadow starts 6 from the left and 8 from the top. The white handle lies
    // one pixel up and left, so the shadow shows at its right and bottom.
    const RECT shadow = RectAt({box.left + (side + 2) / 4 + 1, box.top + side / 2 - 1}, HANDLE);
    Fill(context, box, LIGHT_GREY);
    Fill(context, shadow, DARK_GREY);
    Fill(context, Shifted(shadow, -1, -1), WHITE);
    VerticalLine(context, box.right - 1, box.top, box.bottom, BLACK);
}
} // namespace

void TBOBJECT::Paint(HWND window)
{
    // Needed even when nothing is drawn: beginning the paint validates the window, and without it
    // WM_PAINT would keep coming.
    const PaintDC paint(window);
    m_paintedOnce = true;
    if (!m_visible || window != Current())
        return;

    const POINT position = TopLeft(WindowRect(window));
    // The screen position is compared from one paint to the next, so the controls hear of a move
    // only when there was one.
    if (const POINT before = std::exchange(m_screenPosition, position);
        before.x != position.x || before.y != position.y)
        ForEachControl([](TBControl& control) { control.OnToolbarMoved(); });

    // The docked window does not clip its children, and they may have painted already.
    for (const ControlPtr& control : m_controls)
    {
        const RECT& rect = control->rect;
        // Taking the visible combos out of the clip region keeps the background from covering
        // their windows.
        if (control->kind == TBKIND_COMBO && !control->IsHidden())
            ExcludeClipRect(paint.Get(), rect.left, rect.top, rect.right, rect.bottom);
    }
    Fill(paint.Get(), ClientRect(window), LIGHT_GREY);
    if (m_shape.IsDocked())
        PaintDockedEdges(paint.Get());
    else
        PaintFrame(paint.Get());
    ForEachControl([&paint](TBControl& control) { control.Draw(paint.Get()); });
    // Drawn last, because its rings reach beyond the control and over its neighbours.
    DrawSelection(paint.Get());
}

// A black line faces the owner's client area.
void TBOBJECT::PaintDockedEdges(HDC context) const
{
    const bool vertical = m_shape.IsVertical();
    // The work is done as if the bar were horizontal, and the results are turned back for a
    // vertical one.
    RECT row = Turned(ClientRect(m_docked), vertical);
    // Takes one row off the bar and leaves the rest for the bevel. For rows 0 to 30, a bar at the
    // far edge has its line at 0 and keeps 1 to 30; the others have it at 29 and keep 0 to 29.
    const LONG line = m_shape.IsAtFarEdge() ? row.top++ : --row.bottom;
    Fill(context, Turned(RECT{row.left, line, row.right, line + 1}, vertical), BLACK);
    Bevel(context, Turned(row, vertical), WHITE, DARK_GREY);
}

void TBOBJECT::PaintFrame(HDC context) const
{
    constexpr LONG TOOLBOX_INSET = 3;
    const RECT client = ClientRect(m_frame);
    if (m_shape.placement == TBPLACE_TOOLBOX)
        Fill(context, Inset(client, TOOLBOX_INSET, TOOLBOX_INSET), DARK_GREY);
    Bevel(context, client, WHITE, DARK_GREY);
    // The colors are swapped against the outer bevel, so the border looks raised between the two.
    Bevel(context, Inset(client, m_shape.frameBorder.cx - 2, m_shape.frameBorder.cy - 2), DARK_GREY, WHITE);
    PaintCaption(context);
}

void TBOBJECT::PaintCaption(HDC context) const
{
    // OnFrameMessage invalidates the caption on each change of focus, which keeps this up to date.
    const bool active = GetFocus() == m_frame;
    const RECT caption = CaptionRect(m_shape, ClientRect(m_frame));
    const RECT box = MenuBoxRect(m_shape, ClientRect(m_frame));
    Fill(context, caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    DrawLabel(context, {box.right, caption.top, caption.right, caption.bottom},
              {WindowText(m_frame).substr(0, CAPTION_LENGTH), m_resources->CaptionFont(),
               GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT), DT_CENTER});
    DrawMenuBox(context, box);
    // Lies one row below the caption rectangle; whoever invalidates the caption has to include
    // that row.
    HorizontalLine(context, caption.left, caption.right, caption.bottom, active ? WHITE : BLACK);
    VerticalLine(context, caption.right - 1, caption.top, caption.bottom, DARK_GREY);
}

// Null clears the selection. The result tells whether something was selected before. Only a raw
// pointer is kept, which Release and Destroy reset before the control goes.
bool TBOBJECT::Select(const TBControl* control)
{
    const TBControl* before = std::exchange(m_selected, control);
    for (const TBControl* changed : {before, control})
    {
        // The rings are drawn outside the rectangle, so the area to repaint grows by their full
        // width.
        if (changed)
            Invalidate(Inset(changed->rect, -SELECTION_WIDTH, -SELECTION_WIDTH));
    }
    return before;
}

void TBOBJECT::DrawSelection(HDC context) const
{
    if (!m_selected || IsRectEmpty(&m_selected->rect))
        return;
    const COLORREF color = GetSysColor(COLOR_HIGHLIGHT);
    // Rings 0, 1 and 2 each lie one pixel further out, together as wide as the margin that Select
    // invalidates.
    for (int ring = 0; ring < SELECTION_WIDTH; ++ring)
        Bevel(context, Inset(SelectedRect(*m_selected), -ring, -ring), color, color);
}
} // namespace bars
