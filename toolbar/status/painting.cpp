// Painting a status bar.
#include "standins/vnlocale/vnlocale.h"
#include "toolbar/status/clock.h"
#include "toolbar/status/status_bar.h"

namespace bars
{
namespace
{
// Centring wins over right alignment when both bits are set, and a clock is centred whatever its
// text kind.
UINT AlignmentOf(WORD kind)
{
    if (kind & (SBKIND_CENTER | SBKIND_CLOCK))
        return DT_CENTER;
    return kind & SBKIND_RIGHT ? DT_RIGHT : DT_LEFT;
}

// A meter shows empty until its next value.
void DrawContent(HDC context, const SBSECTION& section)
{
    const RECT inner = Inset(section.rect, section.Border(), section.Border());
    // A spring squeezed to nothing has no inside left to draw.
    if (Width(inner) <= 0)
        return;
    Fill(context, inner, LIGHT_GREY);
    if (section.IsMeter())
        return;
    const UINT alignment = AlignmentOf(section.kind);
    // A flush-left section gets the whole inside for its text, others the part that TextArea
    // leaves. A clock ignores its own text and shows the shared one.
    DrawLabel(context, section.kind & SBKIND_FLUSHLEFT ? inner : TextArea(inner, alignment),
              {section.IsClock() ? ClockText() : section.text, INTGetUIFont(), section.color, alignment,
               section.disabled || section.grey});
}

void DrawSection(HDC context, const SBSECTION& section)
{
    const RECT& rect = section.rect;
    // An empty rectangle means no width or height has been given yet, or that the layout left no
    // room.
    if (section.hidden || (section.kind & SBKIND_GAP) || IsRectEmpty(&rect))
        return;
    if (section.kind & SBKIND_SEPARATOR)
    {
        VerticalLine(context, rect.left, rect.top + 1, rect.bottom, DARK_GREY);
        VerticalLine(context, rect.left + 1, rect.top + 1, rect.bottom, WHITE);
        return;
    }
    const bool raised = section.kind & SBKIND_RAISED;
    if (section.Border())
        Bevel(context, rect, raised ? WHITE : DARK_GREY, raised ? DARK_GREY : WHITE);
    DrawContent(context, section);
}
} // namespace

void SBOBJECT::Paint()
{
    const PaintDC paint(m_window);
    // From now on RedrawText may draw directly. Before the first paint it does nothing, since that
    // paint picks up the current text anyway.
    m_paintedOnce = true;
    const RECT client = ClientRect(m_window);
    Fill(paint.Get(), client, LIGHT_GREY);
    HorizontalLine(paint.Get(), 0, client.right, 0, BLACK);
    Bevel(paint.Get(), {0, 1, client.right, client.bottom}, WHITE, DARK_GREY);
    for (const SBSECTION& section : m_set->sections)
        DrawSection(paint.Get(), section);
}

// Draws the inside alone and leaves the bevel as it is. Spacers have no text, so they are passed
// over.
void SBOBJECT::RedrawText(const SBSECTION& section) const
{
    if (m_paintedOnce && !section.hidden && !section.IsSpacer())
        DrawContent(ClientDC(m_window).Get(), section);
}

void SBOBJECT::RedrawClocks() const
{
    for (const SBSECTION& section : m_set->sections)
    {
        if (section.IsClock())
            Invalidate(section);
    }
    // Paints the invalidated clocks now instead of when the message queue runs dry.
    UpdateWindow(m_window);
}

// Adds filled blocks and clears nothing; the background comes from DrawContent. A zero or negative
// block count draws nothing.
void SBOBJECT::DrawMeter(const SBSECTION& section) const
{
    if (section.hidden)
        return;
    const int side = StatusMetrics::Get().MeterBlock();
    const ClientDC context(m_window);
    // Starts two pixels in and centres the block vertically: in a section 20 high, a block of 9
    // begins (20 - 9) / 2 = 5 pixels down.
    RECT block = RectAt({section.rect.left + 2, section.rect.top + (Height(section.rect) - side) / 2}, {side, side});
    for (int left = section.FilledBlocks(StatusMetrics::Get()); left > 0; --left)
    {
        FillRect(context.Get(), &block, m_meter->brush.Get());
        block = Shifted(block, side + METER_SPACING, 0);
    }
}
} // namespace bars
