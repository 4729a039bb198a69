#include "toolbar/controls/text_pane.h"

#include "standins/vnlocale/vnlocale.h"
#include "toolbar/bar/toolbar.h"

namespace bars
{
TBTextPaneCtl::TBTextPaneCtl(TBOBJECT& bar, DWORD id, WORD group, WORD flags, int characters)
    : TBControl(bar, TBKIND_TEXTPANE, id, group), m_flags(flags), m_label{.font = INTGetUIFont()}
{
    constexpr int DEFAULT_CHARACTERS = 2;
    constexpr int EXTRA_HEIGHT = 4;
    static const TEXTMETRICA metrics = MetricsOf(INTGetUIFont());
    const int width = (characters > 0 ? characters : DEFAULT_CHARACTERS) * metrics.tmAveCharWidth;
    rect.right = width + 2 * metrics.tmMaxCharWidth + 2 * Border();
    rect.bottom = metrics.tmHeight + metrics.tmExternalLeading + EXTRA_HEIGHT;

    if (!(flags & TBPANE_LEFT) && (flags & (TBPANE_CENTER | TBPANE_RIGHT)))
        m_label.alignment = flags & TBPANE_CENTER ? DT_CENTER : DT_RIGHT;
}

void TBTextPaneCtl::OnMouse(UINT message, POINT point)
{
    if (message == WM_LBUTTONDOWN)
        m_bar.BeginPress(*this);
    else if (message == WM_LBUTTONUP)
        m_bar.EndPress();
    NotifyMouse(message, point);
}

void TBTextPaneCtl::OnMouseMove(POINT point)
{
    if (!Contains(rect, point))
        m_bar.EndPress();
}

bool TBTextPaneCtl::Enable(bool enable)
{
    const bool wasEnabled = !std::exchange(m_label.grey, !enable);
    Redraw();
    return wasEnabled;
}

HDC TBTextPaneCtl::GetDrawSurface(RECT& area)
{
    area = Inner();
    return GetDC(m_bar.Current());
}

WORD TBTextPaneCtl::GetState() const
{
    return (m_label.grey ? TBCS_DISABLED : 0) | (m_hidden ? TBCS_HIDDEN : 0);
}

WORD TBTextPaneCtl::SetState(WORD state)
{
    const WORD previous = GetState();
    ApplyShowAndEnable(state);
    return previous;
}

void TBTextPaneCtl::Draw(HDC context)
{
    if (m_hidden)
        return;
    if (Border())
        Bevel(context, rect, DARK_GREY, WHITE);
    Fill(context, Inner(), LIGHT_GREY);
    DrawLabel(context, TextArea(Inner(), m_label.alignment), m_label);
    if (m_flags & TBPANE_OWNERPAINT)
        m_bar.Notify(TBEV_PAINTPANE, {.id = id, .extra = GetState(), .rect = Inner(), .context = context});
}

bool TBTextPaneCtl::SetFont(HFONT font)
{
    m_label.font = font ? font : INTGetUIFont();
    Redraw();
    return true;
}

bool TBTextPaneCtl::SetText(std::optional<std::string_view> text, bool)
{
    if (text)
    {
        m_label.text = *text;
        Redraw();
    }
    return true;
}

COLORREF TBTextPaneCtl::SetTextColor(COLORREF color)
{
    const COLORREF previous = std::exchange(m_label.color, color);
    Redraw();
    return previous;
}
} // namespace bars
