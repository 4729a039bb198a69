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
// measure's formula flag. `escaped` is for a reference that itself goes inside a quoted argument. On failure the
// text is not to be used.
BOOL BuildCellQDR(CQueryDoc& document, int dataRow, int dataColumn, std::string& text, std::string& database,
                  int& measureFlag, BOOL escaped);

// Without a sheet name, on the active sheet. Fails, leaving all zero, for an unknown sheet or a text that is no
// reference.
BOOL ParseSheetReference(std::string_view text, SheetRange& range);
BOOL SheetExists(std::string_view sheetName, SheetRange& range);
