// Cells, ranges and whole lines of the active sheet, unless given a sheet or a reference. Rows and columns count from
// 0. A tool that fails answers false or nothing, and reports nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"

bool SelectCell(int row, int column);
bool SelectArea(IDSHEET sheet, const CellArea& area);
bool SelectAll();
bool ClearRange(const XLOPER& reference);
bool RemoveSubtotals();
std::optional<CellPosition> GetActiveCell();
std::string GetCellAddress(int row, int column); // in the current style, without sheet and '$'

bool InsertColumns(int first, int count);
bool InsertRows(int first, int count);
bool DeleteColumns(int first, int last);
bool DeleteRows(int first, int last);
bool AutoFitColumns();
bool StandardColumnWidths();

// Area by area. Whole columns have no selected rows, and whole rows no selected columns.
struct SelectedLines
{
    std::vector<int> rows;
    std::vector<int> columns;
};
std::vector<int> GetSelectedRows();
std::vector<int> GetSelectedColumns();
// Where both lists exist and differ in length, only the preferred one stays.
SelectedLines GetSelectedLines(bool preferColumns);

// Copies a number, boolean or text. A text goes into `storage`, and only for a text is the answer true.
bool CopyValue(const XLOPER& from, XLOPER& to, CountedText& storage);
