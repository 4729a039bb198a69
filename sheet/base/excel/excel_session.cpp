// Excel's state, put back when the command is done.
#include "sheet/base/excel/excel_session.h"

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/workspace.h"

namespace
{

constexpr int A1_STYLE = 1;
constexpr int R1C1_STYLE = 2;
constexpr char READY[] = "Ready";
constexpr size_t STATUS_LENGTH = 254;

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
