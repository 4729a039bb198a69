/*
 * Turns mouse messages and the owner's calls into changes of one face value, from which both the
 * state and the picture are derived. A press on a push or two-state button remembers the earlier
 * face, and the release, a cancelled press or a disabling uses it to choose the next one.
 * Radio-style buttons change on the press instead and keep only a pending flag. Face changes go
 * through SetFace, which redraws only on a real difference.
 */
#include "toolbar/controls/button.h"

#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
// The face of the first of these styles that is among the bits.
std::optional<WORD> FirstFace(WORD bits, std::initializer_list<WORD> styles)
{
    for (const WORD style : styles)
    {
        if (bits & style)
            return FaceOfStyle(style);
    }
    return std::nullopt;
}
} // namespace

ButtonDescription ButtonDescription::Stock(int image, WORD style)
{
    const WORD kind = image == TBSTOCK_PIN ? TBBUTTON_TWOSTATE : TBBUTTON_PUSH;
    return {.stock = true, .image = image, .kind = kind, .style = style};
}

TBButtonCtl::TBButtonCtl(TBOBJECT& bar, DWORD id, WORD group, ButtonDescription description)
    : TBControl(bar, TBKIND_BUTTON, id, group), m_look(std::move(description)), m_face(StartingFace()),
      m_hidden(m_look.style & TBCS_HIDDEN), m_showsText(bar.SizeSet().withText)
{
    // Only the size counts here; the position stays (0, 0) until the bar is laid out.
    rect = RectAt({}, bar.Shape().button);
}

WORD TBButtonCtl::StartingFace() const
{
    // Bits that mean nothing to the kind are dropped: a push button created with TBCS_CHECKED
    // alone starts up, and so does a radio button with TBCS_DOWN alone.
    WORD known = TBCS_DISABLED;
    if (!IsRadio())
        known |= TBCS_DOWN;
    if (IsRadio() || IsTwoState())
        known |= TBCS_CHECKED | TBCS_CHECKEDDISABLED | TBCS_MIXED;
    return FirstFace(m_look.style & known, {TBCS_CHECKEDDISABLED, TBCS_DISABLED, TBCS_CHECKED, TBCS_MIXED, TBCS_DOWN})
        .value_or(FACE_UP);
}

void TBButtonCtl::SetFace(WORD face)
{
    if (std::exchange(m_face, face) != face)
        Redraw();
}

void TBButtonCtl::OnMouse(UINT message, POINT point)
{
    // A disabled button neither changes nor tells the owner about the click.
    if (m_face & FACE_FADED)
        return;
    if (message == WM_LBUTTONDOWN)
        Press();
    else if (message == WM_LBUTTONUP)
        Release();
    // Comes last, so that the owner reads the new state, and because the owner may destroy the
    // button in it.
    NotifyMouse(message, point);
}

void TBButtonCtl::Press()
{
    if (!IsRadio())
    {
        m_bar.BeginPress(*this);
        m_faceBeforePress = m_face;
        SetFace(FACE_DOWN);
    }
    else if (!(m_face & FACE_PUSHED))
    {
        m_radioPressPending = true;
        SetFace(FACE_CHECKED);
    }
}

// The second click of a double-click comes without a press, and counts all the same.
void TBButtonCtl::Release()
{
    if (IsRadio())
    {
        // The pending flag tells the release that belongs to the switching-on from a later one. An
        // up button is checked by the press and left alone by its release; if it was already
        // pushed at the press, the release puts it up.
        if (!std::exchange(m_radioPressPending, false) && (m_face & FACE_PUSHED))
            SetFace(FACE_UP);
        return;
    }
    // Without a recorded press, as on the second click of a double-click, the current face
    // decides. A two-state button that is up records that, goes down and is released as checked; a
    // second release then finds it checked and puts it up. The record is emptied before EndPress,
    // so a cancellation from there would have nothing to restore.
    const bool wasChecked = std::exchange(m_faceBeforePress, std::nullopt).value_or(m_face) == FACE_CHECKED;
    m_bar.EndPress();
    SetFace(IsTwoState() && !wasChecked ? FACE_CHECKED : FACE_UP);
}

void TBButtonCtl::OnMouseMove(POINT point)
{
    // Only a button that is held down reacts: the press ends as soon as the mouse leaves it.
    if (m_faceBeforePress && !Contains(rect, point))
        m_bar.EndPress();
}

void TBButtonCtl::OnPressCancelled()
{
    // The owner may have given the button another face since it went down.
    const std::optional<WORD> before = std::exchange(m_faceBeforePress, std::nullopt);
    if (before && m_face == FACE_DOWN)
        SetFace(*before);
}

bool TBButtonCtl::Enable(bool enable)
{
    const bool wasEnabled = !(m_face & FACE_FADED);
    if (enable && !wasEnabled)
        SetFace(m_face == FACE_CHECKED_DISABLED ? FACE_CHECKED : FACE_UP);
    else if (!enable && wasEnabled)
        SetFace(m_faceBeforePress.value_or(m_face) == FACE_CHECKED ? FACE_CHECKED_DISABLED : FACE_DISABLED);
    return wasEnabled;
}

WORD TBButtonCtl::GetState() const
{
    const WORD hidden = m_hidden ? TBCS_HIDDEN : 0;
    if (IsTwoState() || IsRadio())
        return hidden | StyleOfFace(m_face);
    // A push button reports just disabled, down or up, whatever face the owner gave it.
    if (m_face & FACE_FADED)
        return hidden | TBCS_DISABLED;
    return hidden | (m_face & FACE_PUSHED ? TBCS_DOWN : TBCS_UP);
}

WORD TBButtonCtl::SetState(WORD state)
{
    const WORD previous = GetState();
    // When several bits are set, the first in this list wins. Plain TBCS_DISABLED is absent
    // because ApplyShowAndEnable handles it afterwards, working from the new face: checked with
    // disabled ends as checked and disabled.
    if (const auto face = FirstFace(state, {TBCS_UP, TBCS_CHECKED, TBCS_MIXED, TBCS_CHECKEDDISABLED, TBCS_DOWN}))
        SetFace(*face);
    ApplyShowAndEnable(state);
    return previous;
}

void TBButtonCtl::Draw(HDC context)
{
    if (m_hidden)
        return;
    const TBSIZESET& sizes = m_bar.SizeSet();
    Face face{m_face, {m_look.bitmap, {sizes.imageWidth, sizes.imageHeight}, m_look.image}};
    if (m_look.stock)
    {
        // Read at each drawing, so a new size set takes effect without touching the button. A set
        // without a strip gives no bitmap.
        face.image.bitmap = sizes.strip ? sizes.strip->Get() : nullptr;
        if (m_look.image == TBSTOCK_PIN && (m_face & FACE_PUSHED))
            face.image.index = TBSTOCK_PINNED;
    }
    if (m_showsText)
        face.text = m_look.stock && m_look.text.empty() ? m_bar.Resources().StockName(m_look.image) : m_look.text;
    m_bar.Resources().Faces().Draw(context, rect, face);
}

void TBButtonCtl::SetButtonSize()
{
    rect = RectAt(TopLeft(rect), m_bar.Shape().button);
}

void TBButtonCtl::SetBitmap(HBITMAP bitmap, int image)
{
    // Stock buttons take their picture from the bar's strip, so a bitmap of the owner's is
    // ignored. For others, TB_KEEP_BITMAP and -1 each leave their part as it is.
    if (m_look.stock)
        return;
    if (bitmap != TB_KEEP_BITMAP)
        m_look.bitmap = bitmap;
    if (image != -1)
        m_look.image = image;
    Redraw();
}

bool TBButtonCtl::SetText(std::optional<std::string_view> text, bool show)
{
    // No text means keep the present one and change only whether it shows.
    if (show == m_showsText && (!text || *text == m_look.text))
        return true;
    if (text)
        m_look.text = *text;
    m_showsText = show;
    Redraw();
    return true;
}
} // namespace bars
