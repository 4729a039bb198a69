/*
 * Works on the sheet mostly by selecting an area and then running a command that acts on the
 * selection. The two steps are joined by &&, so a failed select stops the command, and a
 * successful one leaves the user's selection changed. Reading goes the other way: SelectedAlong
 * expands the selection into row or column numbers, and GetSelectedLines weighs the two lists
 * against each other.
 */
#include "sheet/base/excel/cells.h"

#include <span>

#include "sheet/base/excel/workspace.h"

namespace
{

constexpr int WHOLE_ROWS = 3;
constexpr int WHOLE_COLUMNS = 4;
constexpr int BEST_FIT = 3;

bool Select(const CellArea& area)
{
    const std::optional<IDSHEET> sheet = ActiveSheetId();
    return sheet && SelectArea(*sheet, area);
}

bool SelectRows(int first, int last)
{
    return Select({first, last, 0, xlSheetColumns - 1});
}

bool SelectColumns(int first, int last)
{
    return Select({0, xlSheetRows - 1, first, last});
}

// `first` and `last` pick the bounds of an area along one axis, whose whole length is `all`.
template <class Bound>
std::vector<int> SelectedAlong(Bound XLREF::*first, Bound XLREF::*last, size_t all)
{
    const ExcelValue selection = AskExcel(xlfSelection);
    const bool single = XlTypeOf(selection) == xltypeSRef;
    if (!AreaOf(selection))
        return {};
    // Both forms point into `selection`, which has to live until the loop is done. The AreaOf test
    // above has ruled out a null or empty list.
    const XLREF* const areas = single ? &selection.val.sref.ref : selection.val.mref.lpmref->reftbl;

    std::vector<int> lines;
    for (const XLREF& area : std::span(areas, single ? 1 : selection.val.mref.lpmref->count))
    {
        // An int counter can pass the last bound. One of the bound's own narrow type would wrap at
        // its maximum, such as 255 for a BYTE, and never end the loop.
        for (int line = area.*first; line <= area.*last; ++line)
            lines.push_back(line);
    }
    // An xltypeSRef selection of a whole column covers all xlSheetRows rows and so yields no rows.
    return single && lines.size() >= all ? std::vector<int>() : lines;
}

} // namespace

bool SelectCell(int row, int column)
{
    return Select({row, row, column, column});
}

bool SelectArea(IDSHEET sheet, const CellArea& area)
{
    return area.IsOnSheet() && TellExcel(xlcSelect, SheetArea(sheet, area));
}

bool SelectAll()
{
    return SelectRows(0, xlSheetRows - 1);
}

bool ClearRange(const XLOPER& reference)
{
    // After a failed select, the clear would take whatever the user has selected.
    return TellExcel(xlcSelect, reference) && TellExcel(xlcClear, CLEAR_CONTENTS);
}

bool RemoveSubtotals()
{
    return TellExcel(xlcSubtotalRemove);
}

std::optional<CellPosition> GetActiveCell()
{
    const std::optional<XLREF> cell = AreaOf(AskExcel(xlfActiveCell));
    return cell ? std::optional(CellPosition{cell->rwFirst, cell->colFirst}) : std::nullopt;
}

std::string GetCellAddress(int row, int column)
{
    // Asked before the arguments are built: should it go through ExcelCall, it would empty the
    // scratch block that holds the cell.
    const bool inA1 = IsA1Style();
    std::string address = AskExcel(xlfReftext, TempActiveCell(row, column), inA1).Text();
    // "[Book1]Sheet1!$C$5" becomes "$C$5", and then "C5". Without a '!', rfind gives npos, and
    // npos + 1 is 0, so nothing is cut.
    address.erase(0, address.rfind('!') + 1);
    std::erase(address, '$');
    return address;
}

bool InsertColumns(int first, int count)
{
    // Three columns from 2 are 2 to 4. A count of 0 puts the last before the first, which
    // IsOnSheet refuses, so nothing is inserted.
    return SelectColumns(first, first + count - 1) && TellExcel(xlcInsert, WHOLE_COLUMNS);
}

bool InsertRows(int first, int count)
{
    return SelectRows(first, first + count - 1) && TellExcel(xlcInsert, WHOLE_ROWS);
}

bool DeleteColumns(int first, int last)
{
    return SelectColumns(first, last) && TellExcel(xlcEditDelete, WHOLE_COLUMNS);
}

bool DeleteRows(int first, int last)
{
    return SelectRows(first, last) && TellExcel(xlcEditDelete, WHOLE_ROWS);
}

bool AutoFitColumns()
{
    return SelectAll() && TellExcel(xlcColumnWidth, MISSING, MISSING, MISSING, BEST_FIT);
}

bool StandardColumnWidths()
{
    return SelectAll() && TellExcel(xlcColumnWidth, MISSING, MISSING, true);
}

std::vector<int> GetSelectedRows()
{
    return SelectedAlong(&XLREF::rwFirst, &XLREF::rwLast, xlSheetRows);
}

std::vector<int> GetSelectedColumns()
{
    return SelectedAlong(&XLREF::colFirst, &XLREF::colLast, xlSheetColumns);
}

SelectedLines GetSelectedLines(bool preferColumns)
{
    SelectedLines lines{GetSelectedRows(), GetSelectedColumns()};
    // Cells B2:C4 give rows 1, 2, 3 and columns 1, 2, so one list goes. A block of 3 by 3 keeps
    // both.
    if (!lines.rows.empty() && !lines.columns.empty() && lines.rows.size() != lines.columns.size())
        (preferColumns ? lines.rows : lines.columns).clear();
    return lines;
}

bool CopyValue(const XLOPER& from, XLOPER& to, CountedText& storage)
{
    // The optionals are tested for presence, so 0 and FALSE are copied too. XlTypeOf strips the
    // flag bits, and with them any request to free the value.
    if (NumberOf(from) || BoolOf(from))
        to = {from.val, XlTypeOf(from)};
    if (XlTypeOf(from) != xltypeStr)
        return false;
    storage.Assign(TextOf(from));
    // Copies only the XLOPER part, which points into `storage`. That must outlive `to` and not be
    // assigned again while `to` is in use.
    to = storage;
    return true;
}
