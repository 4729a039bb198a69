// Follows the mouse over a toolbar, and shows the owner's text for the control that it rests on.
#pragma once

#include "support/window.h"
#include "toolbar/controls/control.h"

namespace bars
{
constexpr char TOOLTIP_CLASS[] = "vntbpopup";

class TBTIPWINDOW : public Window
{
public:
    ~TBTIPWINDOW() override { Destroy(); }

    void Show(HWND owner, std::string text, POINT screenPoint);
    void Hide() const { ShowWindow(Handle(), SW_HIDE); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint() const;

    std::string m_text;
};

class Tooltips : Pinned
{
public:
    explicit Tooltips(TBOBJECT& bar) : m_bar(bar) {}

    int SetDelay(int delay); // answers the previous one
    void Shutdown();

    void RestartTimer();
    void StopTimer();

    void OnHover(POINT point);
    void OnTimer();
    void OnClick();
    void OnHoverEnd();
    static void OnMouseLeft(HWND window);

private:
    static constexpr int OFF = -1;
    static constexpr DWORD NOT_YET_HOVERED = 0xFFFF0000;

    bool WatchMouse() const;
    void Show(const TBControl& control, POINT screenPoint);

    TBOBJECT& m_bar;
    TBTIPWINDOW m_window;
    DWORD m_hoverId = NOT_YET_HOVERED;
    UINT_PTR m_timerId = 0;
    int m_delay = OFF;
    bool m_immediate = false; // after one tooltip, the next ones come at once
};
} // namespace bars
