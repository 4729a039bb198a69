// References as text. A qualified data reference names one value on the server: the measure, then a member of each
// of the measure's dimensions, as in SALES(TIME 'JAN96' PRODUCT 'TENTS' ). A sheet reference is an optional sheet
// name and "!", then a cell or range in the user's reference style.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "standins/spreadsheet/xlcall.h"

class CQueryDoc;

inline constexpr IDSHEET NO_SHEET = ~IDSHEET{0};

// Where a text for the server goes: as it is, or itself inside a quoted argument (a custom write command's), where
// the server reads the text's own literals only after undoing one level, so they are escaped twice.
enum class Quoting
{
    Plain,
    InsideQuotedArgument,
};

// A rectangle of one sheet; rows and columns count from 0 and both ends are included.
struct SheetRange
{
    IDSHEET sheetId = 0;
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// The reference of one data cell (row and column within the data block), the database of its measure and the
// measure's formula flag. On failure the text is not to be used.
BOOL BuildCellQDR(CQueryDoc& document, int dataRow, int dataColumn, std::string& text, std::string& database,
                  int& measureFlag, Quoting quoting);

// Without a sheet name, on the active sheet. Fails, leaving all zero, for an unknown sheet or a text that is no
// reference.
BOOL ParseSheetReference(std::string_view text, SheetRange& range);
BOOL SheetExists(std::string_view sheetName, SheetRange& range);
