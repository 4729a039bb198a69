/*
 * Supplies the exports of a small add-in: closing withdraws it from Excel and then releases the
 * automation client, fShowDialog serves posted requests, and two more exports read a cell's text
 * and report an error.
 */
#include "sheet/base/addin/opening.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/automation_client.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/language.h"

extern "C" int WINAPI xlAutoClose()
{
    WithdrawFromExcel();
    ReleaseAutomationClient();
    return 1;
}

extern "C" short WINAPI fShowDialog(short)
{
    return ServePostedRequests();
}

// The text in the last cell of A1 to the given one.
extern "C" const char* WINAPI ReadCell(short row, short column)
{
    // Static, because the caller gets a pointer into it; the next call overwrites the text.
    static std::string text;
    const ExcelValue cells = AskExcel(xlCoerce, TempActiveRef(0, row, 0, column), TempInt(xltypeMulti));
    // The array holds A1 to the given cell row by row, with both numbers counted from 0. Row 2 and
    // column 27 make 3 * 28 = 84 cells, and AB3 is the last, at index 83.
    text = cells.IsError() ? "failed" : TextOf(cells.val.array.lparray[(row + 1) * (column + 1) - 1]);
    return text.c_str();
}

extern "C" short WINAPI ReportPlacement()
{
    ReportErrorNum2(TXT_PAGE_COUNT, 0, 6);
    return TRUE;
}
