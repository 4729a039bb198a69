// Excel's workspace as the add-in reads it: screen updating, the status bar, the reference style, calculation, the
// letters of the user's language, and the file the add-in was loaded from.
#pragma once

#include <string>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"

bool IsScreenUpdating();
bool IsA1Style();
bool ResetStatusBar();
bool CalculateActiveSheet();
bool IsCalculating(); // inside CalculateActiveSheet

// The workbook's calculation mode, which rendering holds at manual while it writes formulas, so that Excel calculates
// the image sheet once, when it is asked to.
inline constexpr int CALCULATION_MANUAL = 3;
// Manual when Excel does not say.
int CalculationMode();
bool SetCalculationMode(int mode);

// Calculation is manual while it lives.
class ManualCalculation : Pinned
{
public:
    ManualCalculation();
    ~ManualCalculation();

private:
    int m_mode;
};

// Asked of Excel once.
const FormulaLetters& ExcelFormulaLetters();
inline char RowLetter()
{
    return ExcelFormulaLetters().row;
}
inline char ColumnLetter()
{
    return ExcelFormulaLetters().column;
}
inline char ListSeparator()
{
    return ExcelFormulaLetters().listSeparator;
}

std::string GetAddInPath();
std::string GetAddInFolder(); // with its last separator; "" while the path is unknown
