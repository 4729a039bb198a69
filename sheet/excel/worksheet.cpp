// The session guard's tools for cells, sheets and names.
#include <span>

#include "sheet/excel/excel_session.h"

namespace
{

constexpr int WHOLE_ROWS = 3;
constexpr int WHOLE_COLUMNS = 4;
constexpr int BEST_FIT = 3;
constexpr int HIDDEN_NAMES = 2;

bool Select(const CellArea& area)
{
    const std::optional<IDSHEET> sheet = ActiveSheetId();
    return sheet && CExcelSession::SelectArea(*sheet, area);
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
    const XLREF* const areas = single ? &selection.val.sref.ref : selection.val.mref.lpmref->reftbl;

    std::vector<int> lines;
    for (const XLREF& area : std::span(areas, single ? 1 : selection.val.mref.lpmref->count))
    {
        for (int line = area.*first; line <= area.*last; ++line)
            lines.push_back(line);
    }
    return single && lines.size() >= all ? std::vector<int>() : lines;
}

} // namespace

bool CExcelSession::SelectCell(int row, int column)
{
    return Select({row, row, column, column});
}

bool CExcelSession::SelectArea(IDSHEET sheet, const CellArea& area)
{
    return area.IsOnSheet() && TellExcel(xlcSelect, SheetArea(sheet, area));
}

bool CExcelSession::SelectAll()
{
    return SelectRows(0, xlSheetRows - 1);
}

bool CExcelSession::ClearRange(const XLOPER& reference)
{
    // After a failed select, the clear would take whatever the user has selected.
    return TellExcel(xlcSelect, reference) && TellExcel(xlcClear, CLEAR_CONTENTS);
}

bool CExcelSession::InsertColumns(int first, int count)
{
    return SelectColumns(first, first + count - 1) && TellExcel(xlcInsert, WHOLE_COLUMNS);
}

bool CExcelSession::InsertRows(int first, int count)
{
    return SelectRows(first, first + count - 1) && TellExcel(xlcInsert, WHOLE_ROWS);
}

bool CExcelSession::DeleteColumns(int first, int last)
{
    return SelectColumns(first, last) && TellExcel(xlcEditDelete, WHOLE_COLUMNS);
}

bool CExcelSession::DeleteRows(int first, int last)
{
    return SelectRows(first, last) && TellExcel(xlcEditDelete, WHOLE_ROWS);
}

bool CExcelSession::AutoFitColumns()
{
    return SelectAll() && TellExcel(xlcColumnWidth, MISSING, MISSING, MISSING, BEST_FIT);
}

bool CExcelSession::StandardColumnWidths()
{
    return SelectAll() && TellExcel(xlcColumnWidth, MISSING, MISSING, true);
}

std::optional<CellPosition> CExcelSession::GetActiveCell()
{
    const std::optional<XLREF> cell = AreaOf(AskExcel(xlfActiveCell));
    return cell ? std::optional(CellPosition{cell->rwFirst, cell->colFirst}) : std::nullopt;
}

std::string CExcelSession::GetCellAddress(int row, int column)
{
    const bool inA1 = IsA1Style();
    std::string address = AskExcel(xlfReftext, TempActiveCell(row, column), inA1).Text();
    address.erase(0, address.rfind('!') + 1);
    std::erase(address, '$');
    return address;
}

std::string CExcelSession::GetAddInPath()
{
    return AskExcel(xlGetName).Text();
}

std::string CExcelSession::GetAddInFolder()
{
    const std::string path = GetAddInPath();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool CExcelSession::SelectSheetById(IDSHEET sheet)
{
    const ExcelValue name = AskExcel(xlSheetNm, SheetArea(sheet, {0, 0, 0, 0}));
    return name.IsText() && SelectSheet(TextOf(name));
}

bool CExcelSession::SelectSheet(std::string_view name)
{
    return TellExcel(xlcWorkbookSelect, name);
}

bool CExcelSession::HideSheet(std::string_view name, bool hide)
{
    // Hidden so that only a macro can show it again.
    return hide ? TellExcel(xlcWorkbookHide, name, true) : TellExcel(xlcWorkbookUnhide, name);
}

bool CExcelSession::DefineName(std::string_view name)
{
    return TellExcel(xlcDefineName, name, MISSING, MISSING, MISSING, true, MISSING, true);
}

std::vector<std::string> CExcelSession::GetNames(std::string_view pattern)
{
    const ExcelValue found = AskExcel(xlfNames, MISSING, HIDDEN_NAMES, pattern);
    std::vector<std::string> names;
    if (XlTypeOf(found) == xltypeMulti)
    {
        for (const XLOPER& name :
             std::span(found.val.array.lparray, size_t{found.val.array.rows} * found.val.array.columns))
            names.emplace_back(TextOf(name));
    }
    return names;
}

bool CExcelSession::DeleteName(std::string_view name)
{
    return TellExcel(xlcDeleteName, name);
}

bool CExcelSession::CopyValue(const XLOPER& from, XLOPER& to, CountedText& storage)
{
    if (NumberOf(from) || BoolOf(from))
        to = {from.val, XlTypeOf(from)};
    if (XlTypeOf(from) != xltypeStr)
        return false;
    storage.Assign(TextOf(from));
    to = storage;
    return true;
}

std::optional<CellPosition> CExcelSession::ParseCellReference(std::string_view text, bool* inR1C1)
{
    return ::ParseCellReference(text, Letters(), inR1C1);
}

std::vector<int> CExcelSession::GetSelectedRows()
{
    return SelectedAlong(&XLREF::rwFirst, &XLREF::rwLast, xlSheetRows);
}

std::vector<int> CExcelSession::GetSelectedColumns()
{
    return SelectedAlong(&XLREF::colFirst, &XLREF::colLast, xlSheetColumns);
}

CExcelSession::Lines CExcelSession::GetSelectedLines(bool preferColumns)
{
    Lines lines{GetSelectedRows(), GetSelectedColumns()};
    if (!lines.rows.empty() && !lines.columns.empty() && lines.rows.size() != lines.columns.size())
        (preferColumns ? lines.rows : lines.columns).clear();
    return lines;
}
