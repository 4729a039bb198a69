// Excel's main window, and the add-in's dialogs in front of it.
#pragma once

#include <windows.h>

#include "support/scope.h"

constexpr char EXCEL_WINDOW_CLASS[] = "XLMAIN";
constexpr char EXCEL_97_VERSION[] = "8.0";

// Null when it cannot be found.
HWND GetExcelWindow();

// While it lives, Excel lets a modal dialog of the add-in have the messages and the cursor.
class [[nodiscard]] DialogBracket : Pinned
{
public:
    DialogBracket();
    ~DialogBracket();

    HWND Parent() const { return m_window; }

private:
    HWND m_window;
    bool m_outermost;
};

extern "C" LRESULT CALLBACK ExcelCursorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
