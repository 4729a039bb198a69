/*
 * Wraps a system combo box so that it is sized, moved and shown like any other control of the bar.
 * CreateChild must succeed before the other methods have a window to work on. Commands from the
 * box go on to the owner, after the focus has returned to the bar when the list closes.
 */
#include "toolbar/controls/combo.h"

#include "standins/vnlocale/vnlocale.h"
#include "support/ctl3d.h"
#include "support/module.h"
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
constexpr int FONT_HEIGHT = -8;
constexpr int DROPPED_HEIGHT = 100;
constexpr int ARROW_CHARACTERS = 4;
constexpr WPARAM SELECTION_FIELD = static_cast<WPARAM>(-1);
} // namespace

struct TBComboCtl::BoldFont
{
    OwnedFont font = MakeFont(INTFONT_CONTROL, FONT_HEIGHT, FW_BOLD);
};

bool TBComboCtl::CreateChild(int characters, DWORD style)
{
    m_font = Share<BoldFont>();
    const HFONT font = m_font->font ? m_font->font.Get() : INTGetUIFont();
    // With an average character of 6 pixels, 10 characters give 6 * (10 + 4) = 84; 0 or fewer
    // count as one and give 30.
    rect.right = MetricsOf(font).tmAveCharWidth * (std::max(characters, 1) + ARROW_CHARACTERS);
    childId = m_bar.TakeChildId();
    if (style == 0)
        style = CBS_DROPDOWNLIST | CBS_SORT;
    // WS_VISIBLE is stripped even if the caller asks for it, to agree with m_hidden, which starts
    // as true.
    m_child.Reset(CreateWindowA("combobox", "", (style | WS_CHILD | WS_VSCROLL) & ~WS_VISIBLE, 0, 0, rect.right,
                                DROPPED_HEIGHT, m_bar.Current(), reinterpret_cast<HMENU>(UINT_PTR{childId}),
                                ThisModule(), nullptr));
    if (!m_child)
        return false;

    SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Measured after the font is set, because the height of the closed box follows from it.
    rect.bottom = Height(WindowRect(m_child.Get()));
    if (!g_systemHas3dLook)
    {
        rect.bottom = m_bar.Shape().button.cy - 2;
        SendMessageA(m_child.Get(), CB_SETITEMHEIGHT, SELECTION_FIELD, rect.bottom);
        Ctl3dSubclassCtl(m_child.Get());
        has3dBorder = true;
    }
    SetLock(m_bar.ControlsLocked());
    return true;
}

void TBComboCtl::Destroy()
{
    TBControl::Destroy();
    // The box goes before the font that it draws with.
    m_child.Reset();
    m_font.reset();
}

void TBComboCtl::Moved(bool redraw)
{
    // For a combo box the height includes the dropped list, so the height of rect is not used.
    MoveWindow(m_child.Get(), rect.left, rect.top, Width(rect), DROPPED_HEIGHT, redraw);
}

LRESULT TBComboCtl::OnCommand(HWND child, WORD code)
{
    if (code == CBN_CLOSEUP)
    {
        // The list has covered the border that is drawn around the box.
        if (!g_systemHas3dLook)
            m_bar.Invalidate({rect.left, rect.bottom - 1, rect.right, rect.bottom + 3});
        SetFocus(m_bar.Current());
    }
    // Moving the focus can run the owner's code, which may have removed this control.
    if (IsDestroyed())
        return 0;
    return m_bar.Notify(TBEV_CTLCOMMAND,
                        {.id = id, .message = WM_COMMAND, .commandWindow = child, .commandCode = code});
}

LRESULT TBComboCtl::SendMsg(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The owner's attempts to change the item height are swallowed; CreateChild sets it by calling
    // SendMessageA directly.
    return message == CB_SETITEMHEIGHT ? 0 : SendMessageA(m_child.Get(), message, wParam, lParam);
}

bool TBComboCtl::Show(bool show)
{
    const bool wasShown = !std::exchange(m_hidden, !show);
    ShowWindow(m_child.Get(), show ? SW_SHOW : SW_HIDE);
    return wasShown;
}
} // namespace bars
