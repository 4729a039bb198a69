// The base of everything that stands on a toolbar. The bar's list owns its controls; whoever calls an operation that
// may notify the owner holds a ControlPtr as well, because the owner may remove the control meanwhile.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "include/vnbars.h"
#include "toolbar/drawing.h"

namespace bars
{
class TBOBJECT;

class TBControl : Pinned
{
public:
    TBControl(TBOBJECT& bar, WORD kind, DWORD id, WORD group) : id(id), kind(kind), group(group), m_bar(bar) {}
    virtual ~TBControl() = default;

    // The control has left its bar: what it holds of Windows goes now, though the object may be held a little longer.
    virtual void Destroy() { m_destroyed = true; }

    // Points are in the client area. Setters answer the previous value, except SetFont and SetText.
    virtual void OnMouse(UINT /*message*/, POINT) {}
    virtual bool Enable(bool enable) = 0;
    virtual HDC GetDrawSurface(RECT&) { return nullptr; }
    virtual WORD GetState() const = 0;
    virtual bool IsHidden() const = 0;
    virtual void OnMouseMove(POINT) {}
    virtual void Moved(bool /*redraw*/) {}
    virtual LRESULT OnCommand(HWND /*child*/, WORD /*code*/) { return 0; }
    virtual void Draw(HDC) {}
    virtual void OnToolbarMoved() {}
    virtual void SetButtonSize() {}
    virtual LRESULT SendMsg(UINT, WPARAM, LPARAM) { return 0; }
    virtual void SetBitmap(HBITMAP, int /*image*/) {}
    virtual bool SetFont(HFONT) { return false; }
    virtual void SetParentWindow(HWND) {}
    virtual WORD SetState(WORD state) = 0;
    virtual bool SetText(std::optional<std::string_view> /*text, or keep it*/, bool /*show*/) { return false; }
    virtual COLORREF SetTextColor(COLORREF) { return 0; }
    virtual bool Show(bool show) = 0;
    virtual void SetLock(bool) {}

    // A press on the control ended without a click.
    virtual void OnPressCancelled() {}

    bool IsDestroyed() const { return m_destroyed; }
    bool IsSpacer() const { return kind == TBKIND_GAP || kind == TBKIND_SEPARATOR; }
    bool IsIn(WORD groupBit) const { return group & groupBit; }

    const DWORD id;
    const WORD kind;
    WORD group;
    WORD childId = 0;
    bool has3dBorder = false;
    RECT rect{}; // in the window that shows the bar

protected:
    // Draws at once, so that a change shows while the owner is busy.
    void Redraw();
    bool ChangeHidden(bool& hidden, bool show);
    void ApplyShowAndEnable(WORD state);
    void NotifyMouse(UINT message, POINT point);

    TBOBJECT& m_bar;

private:
    bool m_destroyed = false;
};

using ControlPtr = std::shared_ptr<TBControl>;
using ControlList = std::vector<ControlPtr>;

// TBEV_LBUTTONDOWN to TBEV_RBUTTONUP, or 0 for another message.
WORD MouseEventCode(UINT message);
} // namespace bars
