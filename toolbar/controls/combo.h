// A combo box of Windows, as a child of whichever window shows the bar.
#pragma once

#include <memory>

#include "toolbar/controls/control.h"

namespace bars
{
class TBComboCtl : public TBControl
{
public:
    TBComboCtl(TBOBJECT& bar, DWORD id, WORD group) : TBControl(bar, TBKIND_COMBO, id, group) {}

    // The box stays hidden until it is shown.
    bool CreateChild(int characters, DWORD style);

    void Destroy() override;
    bool Enable(bool enable) override { return !EnableWindow(m_child.Get(), enable); }
    WORD GetState() const override { return 0; }
    bool IsHidden() const override { return m_hidden; }
    void Moved(bool redraw) override;
    LRESULT OnCommand(HWND child, WORD code) override;
    void OnToolbarMoved() override { SendMsg(CB_SHOWDROPDOWN, FALSE, 0); }
    LRESULT SendMsg(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetParentWindow(HWND window) override { SetParent(m_child.Get(), window); }
    WORD SetState(WORD) override { return 0; }
    bool Show(bool show) override;
    void SetLock(bool locked) override { Enable(locked); }

private:
    struct BoldFont;

    std::shared_ptr<BoldFont> m_font;
    OwnedWindow m_child;
    bool m_hidden = true;
};
} // namespace bars
