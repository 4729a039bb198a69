// The object behind a window of the tab control's class. It is made on the window's first message and goes with it.
#pragma once

#include <optional>

#include "include/vnfolder.h"
#include "tabctl/painting.h"

// The class of the empty pages that the control makes itself.
constexpr char TAB_PAGE_CLASS[] = "VNTABPAGE";

class CVNTabControl : Pinned
{
public:
    explicit CVNTabControl(HWND window);

    static LRESULT CALLBACK WndProcHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class Repaint
    {
        Strip,
        All
    };

    // messages.cpp; each answers nothing for a message that is not its own
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnListMessage(UINT message, WORD id, LPARAM lParam);
    std::optional<LRESULT> OnTabMessage(UINT message, CTabInfo& tab, LPARAM lParam);
    std::optional<LRESULT> OnAppearanceMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnLButtonDown(POINT point);
    bool OnKeyDown(WPARAM key);
    void OnPaint();
    void ToggleFocusMark() const;
    bool StoreNearestColor(COLORREF& stored, COLORREF wanted) const;
    void SetFont(const TABFONTDESC& font);

    // vnfolder.cpp
    WORD AddTab(WORD id, TABDESC& description);
    static void GetTabInfo(const CTabInfo& tab, TABDESC& description);
    void SetTabInfo(CTabInfo& tab, const TABDESC& description);
    void DeleteTab(CTabInfo& tab);
    void DeleteAllTabs();
    bool AnnounceDeletion(CTabInfo& tab);
    void Remove(CTabInfo& tab);
    void Select(CTabInfo& tab);
    void SelectAndRepaint(CTabInfo& tab);
    HWND CreateEmptyPage() const;
    void AttachPage(CTabInfo& tab, HWND page);
    void MoveSelectedPage() const;
    void Measure(CTabInfo& tab) const;
    void Layout(Repaint repaint);
    void InvalidateStrip() const;
    void Notify(WORD code) const;
    WORD SelectedId() const { return m_selectedTab ? m_selectedTab->id : 0; }
    HWND SelectedPage() const { return m_selectedTab ? m_selectedTab->window.Get() : nullptr; }

    HWND m_window;
    TabList m_tabs;
    CTabInfo* m_selectedTab = nullptr;
    WORD m_lastTab = 0;
    TabLayout m_layout;
    bool m_layoutDirty = false;
    RECT m_focusRect{};
    TabAppearance m_appearance;

    // Kept for callers; nothing is drawn in them.
    COLORREF m_backgroundColor = RGB(192, 192, 192);
    COLORREF m_secondColor = RGB(255, 0, 255);
};
