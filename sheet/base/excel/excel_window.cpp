#include "sheet/base/excel/excel_window.h"

#include "sheet/base/excel/calls.h"
#include "support/window.h"

namespace
{

WNDPROC excelProcedure = nullptr;
bool busy = false;

struct WindowSearch
{
    WORD lowWord;
    HWND found = nullptr;
};

BOOL CALLBACK Examine(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    if (LOWORD(HandleToUlong(window)) == search.lowWord && WindowClassName(window) == EXCEL_WINDOW_CLASS)
        search.found = window;
    return search.found == nullptr;
}

void SubclassExcelWindow(HWND window)
{
    excelProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ExcelCursorProc)));
}

void UnsubclassExcelWindow(HWND window)
{
    if (excelProcedure)
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(std::exchange(excelProcedure, nullptr)));
}

} // namespace

HWND GetExcelWindow()
{
    // Excel tells only the low word of the handle.
    const ExcelValue answer = AskExcel(xlGetHwnd);
    if (XlTypeOf(answer) != xltypeInt)
        return nullptr;
    WindowSearch search{static_cast<WORD>(answer.val.w)};
    EnumWindows(Examine, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A second subclassing would save the add-in's own procedure as Excel's.
DialogBracket::DialogBracket() : m_window(GetExcelWindow()), m_outermost(!std::exchange(busy, true))
{
    if (!m_outermost)
        return;
    TellExcel(xlEnableXLMsgs);
    SubclassExcelWindow(m_window);
}

DialogBracket::~DialogBracket()
{
    if (!m_outermost)
        return;
    UnsubclassExcelWindow(m_window);
    busy = false;
    TellExcel(xlDisableXLMsgs);
    SetFocus(m_window);
}

LRESULT CALLBACK ExcelCursorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Excel would show its hourglass for as long as the command runs.
    if (message == WM_SETCURSOR && busy)
    {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return 0;
    }
    return CallWindowProcA(excelProcedure, window, message, wParam, lParam);
}
