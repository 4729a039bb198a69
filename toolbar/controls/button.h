// Push, two-state and radio-style buttons. A button's state is its face.
#pragma once

#include <optional>

#include "toolbar/controls/control.h"
#include "toolbar/faces.h"

namespace bars
{
struct ButtonDescription
{
    bool stock = false;
    // Only the handle is kept and the button does not delete it, so the bitmap must outlive its
    // use here.
    HBITMAP bitmap = nullptr;
    int image = 0;
    WORD kind = TBBUTTON_PUSH;
    WORD style = TBCS_UP;
    std::string text;

    static ButtonDescription Stock(int image, WORD style);
};

class TBButtonCtl : public TBControl
{
public:
    TBButtonCtl(TBOBJECT& bar, DWORD id, WORD group, ButtonDescription description);

    void OnMouse(UINT message, POINT point) override;
    bool Enable(bool enable) override;
    WORD GetState() const override;
    bool IsHidden() const override { return m_hidden; }
    void OnMouseMove(POINT point) override;
    void Draw(HDC context) override;
    void SetButtonSize() override;
    void SetBitmap(HBITMAP bitmap, int image) override;
    WORD SetState(WORD state) override;
    bool SetText(std::optional<std::string_view> text, bool show) override;
    COLORREF SetTextColor(COLORREF color) override { return std::exchange(m_textColor, color); }
    bool Show(bool show) override { return ChangeHidden(m_hidden, show); }
    void OnPressCancelled() override;

private:
    bool IsTwoState() const { return m_look.kind == TBBUTTON_TWOSTATE; }
    bool IsRadio() const { return m_look.kind == TBBUTTON_RADIO; }
    WORD StartingFace() const;
    void SetFace(WORD face);
    void Press();
    void Release();

    // Must stay declared before m_face and m_hidden: members are initialised in this order, and
    // both are worked out from the description.
    ButtonDescription m_look;
    WORD m_face;
    // Holds a value only while a push or two-state button is held down. Release and
    // OnPressCancelled both empty it, so whichever comes first settles the press.
    std::optional<WORD> m_faceBeforePress;
    // True from the press that checked a radio button until its release, which then must not put
    // it up again.
    bool m_radioPressPending = false;
    bool m_hidden;
    bool m_showsText;
    COLORREF m_textColor = BLACK; // kept for the owner; texts are always black
};
} // namespace bars
