// A toolbar's creation and end, and its notifications.
#include "support/module.h"
#include "support/window.h"
#include "toolbar/bar/toolbar.h"

namespace bars
{
namespace
{
constexpr size_t TITLE_LENGTH = 79;

// Each window names the other, for the time after the object has gone.
constexpr char PARTNER_PROPERTY[] = "VnBarsPartner";

TBCREATEPARAM ReadParameter(const CREATESTRUCTA& creation)
{
    // A value that fits in 16 bits is the flags themselves, not a pointer. A null parameter thus
    // means no flags, and PlacementOf then answers TBPLACE_TOP.
    if (IS_INTRESOURCE(creation.lpCreateParams))
        return {nullptr, LOWORD(creation.lpCreateParams)};
    return *static_cast<const TBCREATEPARAM*>(creation.lpCreateParams);
}

// If several placement bits are set, the first in this order wins.
WORD PlacementOf(WORD flags)
{
    for (const WORD place :
         {TBPLACE_TOP, TBPLACE_LEFT, TBPLACE_RIGHT, TBPLACE_BOTTOM, TBPLACE_FLOATING, TBPLACE_TOOLBOX})
    {
        if (flags & place)
            return place;
    }
    return TBPLACE_TOP;
}
} // namespace

TBOBJECT::TBOBJECT(HWND docked, HWND frame)
    : m_docked(docked), m_frame(frame), m_resources(Share<ToolbarResources>()), m_sizeSet(*StockSizeSet(TBSIZE_SMALL)),
      m_menu(m_resources->LoadFrameMenu())
{
    m_shape.frameBorder = {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    m_shape.captionHeight = m_resources->CaptionHeight();
}

bool TBOBJECT::Create(HWND docked, const CREATESTRUCTA& creation)
{
    const auto [frameOwner, flags] = ReadParameter(creation);
    // OwnedWindow keeps hold of the frame until the bar exists, so a failure in between does not
    // leave the window behind.
    OwnedWindow frame(CreateWindowA(TB_FRAME_CLASS, WindowText(docked).substr(0, TITLE_LENGTH).c_str(),
                                    WS_POPUP | WS_CLIPCHILDREN | WS_BORDER, 0, 0, 0, 0,
                                    frameOwner ? frameOwner : creation.hwndParent, nullptr, ThisModule(), nullptr));
    if (!frame)
        return false;

    const auto bar = std::make_shared<TBOBJECT>(docked, frame.Get());
    frame.Detach();
    // The bar owns itself: this reference keeps it alive until Destroy moves it out.
    bar->m_self = bar;
    // Both windows lead to the same object. This comes before the first placement, so that
    // messages sent while placing already find the bar.
    for (const HWND window : {docked, bar->m_frame})
    {
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bar.get()));
        SetPropA(window, PARTNER_PROPERTY, window == docked ? bar->m_frame : docked);
        DragAcceptFiles(window, TRUE);
    }
    bar->TakeFirstPlace(creation, flags);
    if (!(flags & TBPLACE_NOTONTOP))
        bar->SetTopmost(true);
    return true;
}

void TBOBJECT::TakeFirstPlace(const CREATESTRUCTA& creation, WORD flags)
{
    m_shape.placement = PlacementOf(flags);
    m_visible = creation.style & WS_VISIBLE;
    const POINT corner{creation.x, creation.y};
    if (m_shape.IsDocked())
    {
        m_floatsAsToolbox = flags & TBPLACE_FLOATSASTOOLBOX;
        const RECT edge = EdgeRect(m_shape.placement, {});
        // A corner at or before 0, 0 asks for the parent's edge; any other corner is taken as
        // given.
        const bool atEdge = corner.x < 1 && corner.y < 1;
        const int length = m_shape.IsVertical() ? creation.cy : creation.cx;
        SIZE size = SizeOf(edge);
        // The length runs along the bar: cx for a horizontal one, cy for a vertical one. The
        // thickness keeps the extent from EdgeRect.
        if (length > 0)
            (m_shape.IsVertical() ? size.cy : size.cx) = length;
        // Only a bar that was given neither a corner nor a length is moved along by Reposition.
        m_autoPlaced = atEdge && length <= 0;
        PlaceWindow(m_docked, RectAt(atEdge ? TopLeft(edge) : corner, size));
        return;
    }

    SIZE size = FrameSize(m_shape.placement);
    if (m_shape.placement == TBPLACE_TOOLBOX)
    {
        m_floatsAsToolbox = true;
        size.cx = 2 * (m_shape.frameBorder.cx + m_shape.button.cx);
        // For a toolbox the creation width is a number of columns, not pixels.
        if (creation.cx >= 1)
            m_shape.columns = creation.cx;
    }
    // Windows goes on to show a window that was asked for with WS_VISIBLE, so it must have nothing to show.
    PlaceWindow(m_docked, {});
    PlaceWindow(m_frame, RectAt(ToScreen(creation.hwndParent, corner), size));
    if (m_visible)
        ShowWindow(m_frame, SW_SHOWNA);
}

// The caller gets a shared reference, which keeps the bar alive even if it is destroyed while
// being used.
ToolbarPtr TBOBJECT::FromWindow(HWND window)
{
    for (const char* className : {TB_TOOLBAR_CLASS, TB_FRAME_CLASS})
    {
        if (const auto* bar = static_cast<TBOBJECT*>(WindowObject(window, className)))
            return bar->m_self;
    }
    return nullptr;
}

// Works from the window properties alone, because the object has already let go by then. The frame
// must name this window in return, since a stale handle could meanwhile belong to another window.
void TBOBJECT::DestroyFrameOf(HWND docked)
{
    const auto frame = static_cast<HWND>(RemovePropA(docked, PARTNER_PROPERTY));
    if (frame && GetPropA(frame, PARTNER_PROPERTY) == docked)
        DestroyWindow(frame);
}

void TBOBJECT::Destroy()
{
    // Moving the self reference out makes a second call return at once, while the local one keeps
    // the object alive to the end of this function.
    const ToolbarPtr held = std::move(m_self);
    if (!held)
        return;
    // Cut off first, so that messages caused by the steps below no longer reach the bar.
    SetWindowLongPtrA(m_docked, 0, 0);
    SetWindowLongPtrA(m_frame, 0, 0);
    m_visible = false;
    m_selected = nullptr;
    // Has to come before the controls are destroyed, as it still calls the pressed one.
    EndPress();
    EndTracking();
    tooltips.Shutdown();
    ShowWindow(m_frame, SW_HIDE);
    // The list is emptied before the controls go, so code reached from their Destroy finds no
    // half-destroyed neighbours.
    for (const ControlPtr& control : std::exchange(m_controls, {}))
        control->Destroy();
}

// The caller fills in what is particular to the event and the common fields are added here. The
// toolbar is named by its docked window even while it floats. A destroyed bar sends nothing and
// answers 0.
LRESULT TBOBJECT::Notify(WORD code, TBEVENT event)
{
    event.code = code;
    event.userValue = owner.userValue;
    event.placement = m_shape.placement;
    event.layoutNumber = layoutNumber;
    event.toolbar = m_docked;
    return IsDestroyed() ? 0 : owner.Deliver(m_docked, code, &event);
}

LRESULT TBOBJECT::NotifyIconDropped(TBPICON& icon)
{
    return owner.Deliver(m_docked, TBEV_ICONDROPPED, &icon);
}
} // namespace bars
