// A line of text in an etched frame, which the owner may paint over.
#pragma once

#include <optional>

#include "toolbar/controls/control.h"

namespace bars
{
class TBTextPaneCtl : public TBControl
{
public:
    TBTextPaneCtl(TBOBJECT& bar, DWORD id, WORD group, WORD flags, int characters);

    void OnMouse(UINT message, POINT point) override;
    bool Enable(bool enable) override;
    HDC GetDrawSurface(RECT& area) override;
    WORD GetState() const override;
    bool IsHidden() const override { return m_hidden; }
    void OnMouseMove(POINT point) override;
    void Draw(HDC context) override;
    bool SetFont(HFONT font) override;
    WORD SetState(WORD state) override;
    bool SetText(std::optional<std::string_view> text, bool show) override;
    COLORREF SetTextColor(COLORREF color) override;
    bool Show(bool show) override { return ChangeHidden(m_hidden, show); }

private:
    int Border() const { return m_flags & TBPANE_NOBORDER ? 0 : 1; }
    RECT Inner() const { return Inset(rect, Border(), Border()); }

    WORD m_flags;
    Label m_label;
    bool m_hidden = false;
};
} // namespace bars
