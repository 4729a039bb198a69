// Excel's workspace as the add-in reads it: screen updating, the status bar, the reference style, calculation, the
// letters of the user's language, and the file the add-in was loaded from.
#pragma once

#include <string>

#include "sheet/base/excel/cell_reference.h"

bool IsScreenUpdating();
bool IsA1Style();
bool ResetStatusBar();
bool CalculateActiveSheet();
bool IsCalculating(); // inside CalculateActiveSheet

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
