// One toolbar: its controls, and the two windows of which one shows them.
// It owns itself until Destroy. The owner may call that inside any notification, so every call into the bar holds a
// ToolbarPtr; what is left of a destroyed bar has no controls, notifies nobody, and goes when that call returns.
#pragma once

#include <functional>

#include "toolbar/bar/tooltips.h"
#include "toolbar/bar/tracking.h"
#include "toolbar/insertion.h"
#include "toolbar/library.h"

namespace bars
{
using ToolbarPtr = std::shared_ptr<TBOBJECT>;

// Left at its defaults, as when Add gets no second argument, this asks for a place by group, with
// reference id 0 and the point (0, 0).
struct Insertion
{
    WORD mode = TBINSERT_BYGROUP;
    DWORD referenceId = 0;
    POINT point{};
};

class TBOBJECT : Pinned
{
public:
    TBOBJECT(HWND docked, HWND frame);

    // lifecycle.cpp
    static bool Create(HWND docked, const CREATESTRUCTA& creation);
    static ToolbarPtr FromWindow(HWND window);
    static void DestroyFrameOf(HWND docked);
    void Destroy();
    // The owner's answer comes back as a bare number, which Tooltips reads as a pointer to text.
    // The owner may remove controls or destroy the bar meanwhile, so check IsDestroyed on whatever
    // is used afterwards.
    LRESULT Notify(WORD code, TBEVENT event = {.id = TBID_TOOLBAR});
    LRESULT NotifyIconDropped(TBPICON& icon);

    // The bar's hold on itself doubles as its sign of life, so a bar whose m_self is not set yet
    // counts as destroyed too.
    bool IsDestroyed() const { return !m_self; }
    HWND Docked() const { return m_docked; }
    HWND Frame() const { return m_frame; }
    // The answer changes when the bar docks or floats. Client coordinates, the parent of new child
    // windows and the hover watch all depend on it, so ask again after a call that may move the
    // bar.
    HWND Current() const { return m_shape.IsDocked() ? m_docked : m_frame; }
    const BarShape& Shape() const { return m_shape; }
    const TBSIZESET& SizeSet() const { return m_sizeSet; }
    const ToolbarResources& Resources() const { return *m_resources; }

    // control_list.cpp
    const ControlList& Controls() const { return m_controls; }
    ControlPtr Find(DWORD id) const;
    ControlPtr ControlAt(POINT point) const;
    ControlPtr ActiveControlAt(POINT point) const; // neither hidden nor a spacer
    bool HasWideControls() const;
    void ForEachControl(const std::function<void(TBControl&)>& action);
    void Add(const ControlPtr& control, const Insertion& insertion = {});
    void Remove(const ControlList& controls);
    void MoveToPoint(const ControlPtr& control, POINT point);
    void MoveAfter(const ControlPtr& control, const ControlPtr& predecessorOrNull);
    void MoveToGroup(const ControlPtr& control, WORD group);
    void Drop(const ControlPtr& control, POINT point);
    void DropOutside(const ControlPtr& control);
    void MakeRoomForGap(POINT point);
    WORD AddState(WORD bits);
    bool ControlsLocked() const { return m_controlsLocked; }
    bool LockControls(bool locked);
    // Counts 1, 2, 3 and so on. Numbers are not handed back when a control goes, so none comes
    // twice until the WORD wraps.
    WORD TakeChildId() { return m_nextChildId++; }

    // placement.cpp
    void LayOut();
    void Rearrange(); // also fits the frame, and repaints
    SIZE FrameSize(WORD placement) const;
    WORD FloatingPlacement() const { return m_floatsAsToolbox ? TBPLACE_TOOLBOX : TBPLACE_FLOATING; }
    void SetOrientation(const RECT* rect, WORD placement);
    void Float(POINT corner);
    void AcceptDrag(WORD placement, RECT outline);
    int Reposition();
    void SetColumns(int columns);
    void ResizeFrame(const RECT& rect, int columns);
    void SetSizeSet(TBSIZESET sizeSet);
    LRESULT SetBorders(int spacing, int side, int top);
    bool Show(bool show);
    bool IsVisible() const { return m_visible; }

    // painting.cpp
    bool CanDraw() const { return m_paintedOnce && m_visible; }
    // The rectangle is in client coordinates of the window that shows the bar. FALSE leaves the
    // background unerased, so painting has to cover the area itself.
    void Invalidate(const RECT& rect) const { InvalidateRect(Current(), &rect, FALSE); }
    void Invalidate() const { InvalidateRect(Current(), nullptr, FALSE); }
    bool IsSelected(const TBControl& control) const { return m_selected == &control; }
    bool Select(const TBControl* controlOrNull); // true when there was a selection
    void DrawSelection(HDC context) const;

    // mouse.cpp
    void BeginPress(TBControl& control);
    void EndPress();
    void EndTracking();

    // frame.cpp
    bool IsTopmost() const;
    void SetTopmost(bool topmost);

    // messages.cpp
    std::optional<LRESULT> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    OwnerLink<void> owner;
    // Built while later members, m_docked and m_shape among them, do not exist yet. That works
    // because the constructor of Tooltips only binds the reference and calls nothing on the bar.
    Tooltips tooltips{*this};
    WORD layoutNumber = 0;
    bool barLocked = true;
    bool gapsMarked = false;

private:
    void TakeFirstPlace(const CREATESTRUCTA& creation, WORD flags);

    size_t IndexOf(const TBControl& control) const;
    ListPlace PlaceAt(POINT point) const;
    void Link(const ControlPtr& control, const ListPlace& place);
    void Unlink(const TBControl& control);
    void Release(const TBControl& control);
    void ShowMoves();

    RECT EdgeRect(WORD placement, const RECT& asked) const;
    void SwitchTo(WORD placement, const RECT& screenRect);
    LRESULT ApplyExtents();

    void Paint(HWND window);
    void PaintDockedEdges(HDC context) const;
    void PaintFrame(HDC context) const;
    void PaintCaption(HDC context) const;

    void OnMouseButton(UINT message, POINT point);
    void OnControlButton(const ControlPtr& control, UINT message, POINT point);
    void OnBackgroundButton(UINT message, POINT point);
    void OnMouseMove(WPARAM keys, POINT point);
    void BeginTracking(std::shared_ptr<MouseTracker> tracker);

    std::optional<LRESULT> OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HitTestFrame(POINT screenPoint);
    bool OnFrameButton(UINT message, POINT point);
    void OpenFrameMenu();
    void OnMenuCommand(int command);
    void RunFrameResize(POINT screenPoint);

    LRESULT OnCommand(WPARAM idAndCode, HWND child);
    void OnDropFiles(HDROP drop);

    // Keeps the bar alive without any outside holder. Once this is reset, the object lasts only as
    // long as the last ToolbarPtr in use.
    ToolbarPtr m_self;
    const HWND m_docked;
    const HWND m_frame;
    std::shared_ptr<ToolbarResources> m_resources;
    TBSIZESET m_sizeSet;
    OwnedMenu m_menu;
    BarShape m_shape;

    ControlList m_controls;
    // Does not own the control, and IsSelected only compares the address. It must be cleared
    // before the control is freed, or a new control at the same address would pass for the
    // selected one.
    const TBControl* m_selected = nullptr;
    TBControl* m_pressed = nullptr;
    std::shared_ptr<MouseTracker> m_tracker;
    WORD m_nextChildId = 1;

    int m_hitCode = HTCLIENT;
    POINT m_screenPosition{};
    bool m_autoPlaced = false;
    bool m_floatsAsToolbox = false;
    bool m_visible = false;
    // Opens CanDraw together with m_visible. Until both are true, a control's Redraw draws nothing
    // and leaves the change to a later paint.
    bool m_paintedOnce = false;
    // A combo box takes this over when it is created, and for it locked means enabled, so starting
    // with true makes new boxes usable once they are shown.
    bool m_controlsLocked = true;
    bool m_doubleClickPending = false;
};
} // namespace bars
