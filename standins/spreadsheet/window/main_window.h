// The "XLMAIN" window: the menu bar, a line with the active cell and the status text, and the active sheet.
// It always exists, because add-ins look for it and post to it; it is hidden until shown.
#pragma once

#include "standins/spreadsheet/host/application.h"
#include "standins/spreadsheet/window/grid.h"
#include "support/window.h"

namespace spreadsheet
{
class MainWindow : public Window
{
public:
    explicit MainWindow(Application& application);
    ~MainWindow() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnInput(UINT message, WPARAM wParam, LPARAM lParam);
    Grid CurrentGrid() const;
    void Paint();
    void Report(const Refusal& refusal);

    void OnKey(WPARAM key);
    void OnCharacter(char character);
    void OnMouse(UINT message, WPARAM buttons, POINT point);
    void OnScroll(Axis axis, int request);
    void SelectTo(Position cell, bool extend);
    void Move(int rows, int columns);
    void Scroll(Axis axis, int line);
    void FinishTyping();

    void OpenList(const Control& control);
    void OnListNotice(int code);

    Application& m_app;
    OwnedFont m_font;
    Position m_origin;
    std::optional<std::string> m_typed;
    std::string m_menuStatus;
    HWND m_list = nullptr; // a child, shown under the drop-down that is open
    int m_listControl = 0;
};
} // namespace spreadsheet
