// Excel's state, and the add-in's message boxes.
#include "sheet/excel/excel_session.h"

#include "sheet/addin/language.h"
#include "sheet/excel/excel_window.h"

namespace
{

constexpr int A1_STYLE = 1;
constexpr int R1C1_STYLE = 2;
constexpr char READY[] = "Ready";
constexpr size_t STATUS_LENGTH = 254;

// Items of the international settings.
constexpr int ITEM_LIST_SEPARATOR = 5;
constexpr int ITEM_ROW_LETTER = 6;
constexpr int ITEM_COLUMN_LETTER = 7;

bool calculating = false;

std::string MessageText(UINT id)
{
    return LoadText(id, "Error:  Message not found in language DLL, call support.");
}

FormulaLetters ReadLetters()
{
    FormulaLetters letters;
    const ExcelValue settings = AskExcel(xlfGetWorkspace, WORKSPACE_INTERNATIONAL);
    const auto read = [&](int item, char& letter) {
        const std::string text = AskExcel(xlfIndex, settings, item).Text();
        if (!text.empty())
            letter = text.front();
        return !text.empty();
    };
    if (!settings.IsError() && read(ITEM_ROW_LETTER, letters.row) && read(ITEM_COLUMN_LETTER, letters.column))
        read(ITEM_LIST_SEPARATOR, letters.listSeparator);
    return letters;
}

// Switches screen updating for the length of a scope, when it is not as wanted already.
auto ScreenUpdatingFor(bool wanted)
{
    const bool before = CExcelSession::IsScreenUpdating();
    if (before != wanted)
        TellExcel(xlfEcho, wanted);
    return ScopeExit([=] {
        if (before != wanted)
            TellExcel(xlfEcho, before);
    });
}

} // namespace

CExcelSession::~CExcelSession()
{
    if (m_statusShown)
        ResetStatusBar();
    if (m_switchedToA1)
        TellExcel(xlcOptionsGeneral, R1C1_STYLE);
    if (m_screenUpdatingOff && m_restoreScreenUpdating)
        TellExcel(xlfEcho, true);
    if (m_errorHandlingOff)
        TellExcel(xlcError, true);
}

bool CExcelSession::SetScreenUpdating(bool on, bool restore)
{
    m_screenUpdatingOff = !on;
    m_restoreScreenUpdating = restore;
    return TellExcel(xlfEcho, on);
}

bool CExcelSession::SetErrorHandling(bool on)
{
    m_errorHandlingOff = !on;
    return TellExcel(xlcError, on);
}

bool CExcelSession::UseA1Style()
{
    if (m_switchedToA1)
        return false;
    if (BoolOf(AskExcel(xlfGetWorkspace, WORKSPACE_R1C1)).value_or(false))
        m_switchedToA1 = TellExcel(xlcOptionsGeneral, A1_STYLE);
    return true;
}

void CExcelSession::ShowStatus(UINT textId)
{
    m_statusShown = true;
    if (!LanguageLibrary())
        return;
    const std::string text = LoadText(textId, READY, STATUS_LENGTH);
    if (text == READY)
        ResetStatusBar();
    else
        TellExcel(xlcMessage, true, text);
}

bool CExcelSession::IsScreenUpdating()
{
    return BoolOf(AskExcel(xlfGetWorkspace, WORKSPACE_SCREEN_UPDATING)).value_or(true);
}

bool CExcelSession::IsA1Style()
{
    return !BoolOf(AskExcel(xlfGetWorkspace, WORKSPACE_R1C1)).value_or(true);
}

bool CExcelSession::ResetStatusBar()
{
    return TellExcel(xlcMessage, false);
}

bool CExcelSession::RemoveSubtotals()
{
    return TellExcel(xlcSubtotalRemove);
}

bool CExcelSession::CalculateActiveSheet()
{
    const ScopedValue during(calculating, true);
    return TellExcel(xlcCalculateDocument);
}

bool CExcelSession::IsCalculating()
{
    return calculating;
}

const FormulaLetters& CExcelSession::Letters()
{
    static const FormulaLetters letters = ReadLetters();
    return letters;
}

bool CExcelSession::EditNumberFormat(std::string& format)
{
    const auto quiet = ScreenUpdatingFor(false);
    // The dialog can only format a cell, so A1 is borrowed.
    if (!SelectCell(0, 0))
        return false;
    const auto formatOfCell = [] { return AskExcel(xlfGetCell, CELL_NUMBER_FORMAT, TempActiveCell(0, 0)).Text(); };
    const std::string before = formatOfCell();
    {
        const auto visible = ScreenUpdatingFor(true);
        TellExcel(xlcFormatNumber | xlPrompt, format);
    }
    const std::string chosen = formatOfCell();
    if (chosen == before)
        return false;
    TellExcel(xlcFormatNumber, before);
    format = chosen;
    return true;
}

int CExcelSession::ShowMessage(std::string body, std::initializer_list<std::string_view> arguments, UINT type)
{
    size_t position = 0;
    for (const std::string_view argument : arguments)
    {
        position = std::min(body.find("%s", position), body.find("%d", position));
        if (position == std::string::npos)
            break;
        body.replace(position, 2, argument);
        position += argument.size();
    }
    const std::string title = LoadText(TXT_MESSAGE_TITLE, "Excel Add-in for Vantrel");
    const auto visible = ScreenUpdatingFor(true);
    return MessageBoxA(GetExcelWindow(), body.substr(0, xlMaxTextLength).c_str(), title.c_str(), type);
}

void CExcelSession::ReportText(const std::string& text)
{
    ShowMessage(text, {}, MB_OK);
}

void CExcelSession::ReportError(UINT textId)
{
    ShowMessage(MessageText(textId), {}, MB_OK);
}

void CExcelSession::ReportErrorStr(UINT textId, std::string_view text)
{
    ShowMessage(MessageText(textId), {text}, MB_OK);
}

void CExcelSession::ReportErrorNum(UINT textId, int number)
{
    ShowMessage(MessageText(textId), {std::to_string(number)}, MB_OK);
}

void CExcelSession::ReportErrorNum2(UINT textId, int first, int second)
{
    ShowMessage(MessageText(textId), {std::to_string(first), std::to_string(second)}, MB_OK);
}

bool CExcelSession::AskYesNo(UINT textId, std::string_view text)
{
    return ShowMessage(MessageText(textId), {text}, MB_YESNO) == IDYES;
}
