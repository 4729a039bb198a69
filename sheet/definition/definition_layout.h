// Where things stand on a query's definition sheet. Row 1 and column A number the rows and columns for the data
// formulas of the image sheet; the definition proper runs down columns B to H from row 2. Rows and columns count
// from 0 here.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "standins/spreadsheet/xlcall.h"

class CQueryDoc;

inline constexpr int DEFINITION_FIRST_ROW = 1;
inline constexpr int DEFINITION_COLUMN_B = 1;
// Column A is numbered in blocks of this many rows.
inline constexpr int NUMBERING_BLOCK = 256;

// The row of column E that holds the current page member of result dimension d.
int PageMemberRow(const CQueryDoc& document, int d);

// Columns C to H: the dimensions, edges, members and page state, the start cell, the deleted labels. False at the
// first cell of the wrong kind.
BOOL ReadDefinitionLayout(CQueryDoc& document, IDSHEET sheet);

// A text of any length from a cell down: its length, an empty row, then pieces of 255 characters, each followed by an
// empty row. Writing answers the row after it.
int WriteLongText(IDSHEET sheet, int column, int row, std::string_view text);
std::optional<std::string> ReadLongText(IDSHEET sheet, int column, int row);
