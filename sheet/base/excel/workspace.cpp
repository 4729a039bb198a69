#include "sheet/base/excel/workspace.h"

#include "sheet/base/excel/calls.h"

namespace
{

// Items of the international settings.
constexpr int ITEM_LIST_SEPARATOR = 5;
constexpr int ITEM_ROW_LETTER = 6;
constexpr int ITEM_COLUMN_LETTER = 7;

constexpr int DOCUMENT_CALCULATION = 14;

bool calculating = false;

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

} // namespace

bool IsScreenUpdating()
{
    return BoolOf(AskExcel(xlfGetWorkspace, WORKSPACE_SCREEN_UPDATING)).value_or(true);
}

bool IsA1Style()
{
    return !BoolOf(AskExcel(xlfGetWorkspace, WORKSPACE_R1C1)).value_or(true);
}

bool ResetStatusBar()
{
    return TellExcel(xlcMessage, false);
}

bool CalculateActiveSheet()
{
    const ScopedValue during(calculating, true);
    return TellExcel(xlcCalculateDocument);
}

bool IsCalculating()
{
    return calculating;
}

int CalculationMode()
{
    return static_cast<int>(NumberOf(AskExcel(xlfGetDocument, DOCUMENT_CALCULATION)).value_or(CALCULATION_MANUAL));
}

bool SetCalculationMode(int mode)
{
    return TellExcel(xlcOptionsCalculation, mode);
}

ManualCalculation::ManualCalculation() : m_mode(CalculationMode())
{
    if (m_mode != CALCULATION_MANUAL)
        SetCalculationMode(CALCULATION_MANUAL);
}

ManualCalculation::~ManualCalculation()
{
    if (m_mode != CALCULATION_MANUAL)
        SetCalculationMode(m_mode);
}

const FormulaLetters& ExcelFormulaLetters()
{
    static const FormulaLetters letters = ReadLetters();
    return letters;
}

std::string GetAddInPath()
{
    return AskExcel(xlGetName).Text();
}

std::string GetAddInFolder()
{
    const std::string path = GetAddInPath();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
