/*
 * Shows messages and Excel's own number format dialog. The reporting functions load a text by its
 * id and leave the filling in and the display to ShowMessage. Screen updating is switched on while
 * something is shown and put back afterwards by the guard from ScreenUpdatingFor.
 */
#include "sheet/base/excel/dialogs.h"

#include <initializer_list>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_window.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/workspace.h"

namespace
{

std::string MessageText(UINT id)
{
    return LoadText(id, "Error:  Message not found in language DLL, call support.");
}

// Switches screen updating for the length of a scope, when it is not as wanted already.
auto ScreenUpdatingFor(bool wanted)
{
    const bool before = IsScreenUpdating();
    if (before != wanted)
        TellExcel(xlfEcho, wanted);
    // The caller must keep the guard in a named variable, or updating would switch back at once.
    // The lambda copies both flags because it outlives this function.
    return ScopeExit([=] {
        if (before != wanted)
            TellExcel(xlfEcho, before);
    });
}

int ShowMessage(std::string body, std::initializer_list<std::string_view> arguments, UINT type)
{
    size_t position = 0;
    for (const std::string_view argument : arguments)
    {
        // The nearer of the two marks is filled, so "%d of %s" takes its arguments in order. With
        // no mark left, the remaining arguments are dropped.
        position = std::min(body.find("%s", position), body.find("%d", position));
        if (position == std::string::npos)
            break;
        body.replace(position, 2, argument);
        // Going on behind the inserted text keeps a "%s" inside an argument from being filled by
        // the next one.
        position += argument.size();
    }
    const std::string title = LoadText(TXT_MESSAGE_TITLE, "Excel Add-in for Vantrel");
    const auto visible = ScreenUpdatingFor(true);
    return MessageBoxA(GetExcelWindow(), body.substr(0, xlMaxTextLength).c_str(), title.c_str(), type);
}

} // namespace

void ReportText(const std::string& text)
{
    ShowMessage(text, {}, MB_OK);
}

void ReportError(UINT textId)
{
    ShowMessage(MessageText(textId), {}, MB_OK);
}

void ReportErrorStr(UINT textId, std::string_view text)
{
    ShowMessage(MessageText(textId), {text}, MB_OK);
}

void ReportErrorNum(UINT textId, int number)
{
    ShowMessage(MessageText(textId), {std::to_string(number)}, MB_OK);
}

void ReportErrorNum2(UINT textId, int first, int second)
{
    // The temporary strings live until the whole call ends, so the views in the list stay valid.
    ShowMessage(MessageText(textId), {std::to_string(first), std::to_string(second)}, MB_OK);
}

bool AskYesNo(UINT textId, std::string_view text)
{
    return ShowMessage(MessageText(textId), {text}, MB_YESNO) == IDYES;
}

bool EditNumberFormat(std::string& format)
{
    const auto quiet = ScreenUpdatingFor(false);
    // The dialog can only format a cell, so A1 is borrowed.
    if (!SelectCell(0, 0))
        return false;
    const auto formatOfCell = [] { return AskExcel(xlfGetCell, CELL_NUMBER_FORMAT, TempActiveCell(0, 0)).Text(); };
    const std::string before = formatOfCell();
    {
        // Ends with the inner block, so updating is off again while A1 gets its old format back.
        const auto visible = ScreenUpdatingFor(true);
        TellExcel(xlcFormatNumber | xlPrompt, format);
    }
    const std::string chosen = formatOfCell();
    // Cancelling leaves A1 as it was, so no change counts as no choice, also when the user picks
    // the format that A1 already had. `format` is then untouched.
    if (chosen == before)
        return false;
    TellExcel(xlcFormatNumber, before);
    format = chosen;
    return true;
}
