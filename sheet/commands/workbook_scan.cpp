// Finding the query that owns a cell of the user's sheet. Each query's mirror sheet holds, for every cell of its area,
// a relative reference to the user's cell, which Excel moves with inserted and deleted rows and columns; the image
// sheet's formula at the same place names the query and the cell's indexes.
#include "sheet/commands/workbook_scan.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/names.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

namespace
{

constexpr char QUERY_NAME_PATTERN[] = "VNQUERYDOC*";

// The selection is an object rather than a cell: a page control names its query.
CQueryDoc* QueryOfSelectedControl(CellHit& hit)
{
    if (NumberOf(AskExcel(xlfGetObject, OBJECT_TYPE)) != OBJECT_DROP_DOWN)
        return nullptr;
    const ExcelValue name = AskExcel(xlfGetObject, OBJECT_NAME);
    CQueryManager* const manager = QueryManager();
    CQueryDoc* const query =
        name.IsText() && manager ? manager->FindOrLoadQuery(QueryNameOfControl(name.Text())) : nullptr;
    if (query)
        hit.kind = KIND_PAGE_CONTROL;
    return query;
}

// On the active mirror sheet: the cell whose formula names `wanted` of the user's sheet. The search matches part of a
// formula, so "!C5" also finds C50: each find is read back, until the search comes round to its first find.
std::optional<CellPosition> FindMirrorCell(const std::string& search, CellPosition wanted, bool& failed)
{
    const std::optional<IDSHEET> mirror = ActiveSheetId();
    std::optional<CellPosition> first;
    while (TellExcel(xlcFormulaFind, search, 1, 2, 1, 1))
    {
        const std::optional<CellPosition> found = GetActiveCell();
        if (!found)
        {
            failed = true;
            return std::nullopt;
        }
        if (found == first)
            break;
        if (!first)
            first = found;
        if (mirror && UserCellOf(*mirror, *found) == wanted)
            return found;
    }
    return std::nullopt;
}

// On a query's mirror sheet, shown for the search: the cell whose formula names `wanted`. A mirror that cannot be
// shown is not hidden either.
std::optional<CellPosition> SearchMirror(const std::string& query, const std::string& search, CellPosition wanted,
                                         bool& failed)
{
    const std::string mirror = query + MIRROR_SHEET_SUFFIX;
    const ShownSheet shown(mirror, HideAgain::IfShown);
    if (!shown.IsShown() || !SelectSheet(mirror) || !SelectCell(0, 0))
        return std::nullopt;
    return FindMirrorCell(search, wanted, failed);
}

// The query whose mirror sheet names the user's cell `wanted`; the place of the cell within its area goes into `hit`.
std::optional<std::string> OwnerOfCell(const std::vector<std::string>& names, const std::string& search,
                                       CellPosition wanted, CellHit& hit)
{
    for (const std::string& name : names)
    {
        bool failed = false;
        const std::optional<CellPosition> found = SearchMirror(name, search, wanted, failed);
        if (failed)
            return std::nullopt;
        if (found)
        {
            hit.row = found->row;
            hit.column = found->column;
            return name;
        }
    }
    return std::nullopt;
}

// Reads the image formula: its kind, its indexes and the query it names.
std::string ReadImageFormula(const std::string& formula, CellHit& hit)
{
    const char separator = ListSeparator();
    const size_t open = formula.find('(');
    if (open == std::string::npos)
        return "";
    if (formula.find(KIND_DATA_CELL) != std::string::npos)
    {
        hit.kind = KIND_DATA_CELL;
        const size_t end = formula.find(separator, open);
        // In A1 style the references of the index name the numbering cells themselves, so it evaluates anywhere.
        const std::string argument =
            formula.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
        if (const std::optional<double> index = NumberOf(AskExcel(xlfEvaluate, argument)))
            hit.member = static_cast<long>(*index);
    }
    else if (formula.find(KIND_LABEL_CELL) != std::string::npos)
    {
        hit.kind = KIND_LABEL_CELL;
        const std::string_view arguments = std::string_view(formula).substr(open + 1);
        hit.dimension = static_cast<int>(ParseArgumentNumber(arguments));
        const size_t next = arguments.find(separator);
        if (next != std::string_view::npos)
            hit.member = ParseArgumentNumber(arguments.substr(next + 1));
    }
    else
        return "";
    const size_t quote = formula.find('"');
    const size_t close = quote == std::string::npos ? quote : formula.find('"', quote + 1);
    return close == std::string::npos ? "" : formula.substr(quote + 1, close - quote - 1);
}

// The query that the image formula at the hit names ("" for none), read while the owner's image sheet is shown;
// nothing where the image has no formula.
std::optional<std::string> QueryNamedInImage(const std::string& owner, CellHit& hit)
{
    const std::string image = owner + IMAGE_SHEET_SUFFIX;
    const ShownSheet shown(image);
    std::string formula;
    if (SelectSheet(image) && SelectCell(hit.row, hit.column))
        formula = AskExcel(xlfGetFormula, TempActiveCell(hit.row, hit.column)).Text();
    if (formula.empty())
        return std::nullopt;
    return ReadImageFormula(formula, hit);
}

std::optional<CellArea> ControlCells(std::string_view control)
{
    SheetRange topLeft, bottomRight;
    const ExcelValue first = AskExcel(xlfGetObject, OBJECT_TOP_LEFT, control);
    const ExcelValue last = AskExcel(xlfGetObject, OBJECT_BOTTOM_RIGHT, control);
    if (!first.IsText() || !last.IsText() || !ParseSheetReference(first.Text(), topLeft) ||
        !ParseSheetReference(last.Text(), bottomRight))
        return std::nullopt;
    return CellArea{topLeft.firstRow, bottomRight.lastRow, topLeft.firstColumn, bottomRight.lastColumn};
}

// A hit where the image has no formula lies in the rows of the page controls: the control that covers the user's
// cell decides.
CQueryDoc* QueryOfPageControlAt(CellPosition cell, IDSHEET sheet, const std::vector<std::string>& names, CellHit& hit)
{
    CQueryManager* const manager = QueryManager();
    for (const std::string& name : names)
    {
        CQueryDoc* const query = manager ? manager->FindOrLoadQuery(name) : nullptr;
        if (!query)
            continue;
        for (int k = 0; k < query->Edges().PageCount(); ++k)
        {
            const std::optional<CellArea> cells =
                ControlCells(name + "_" + std::to_string(query->Edges().FirstPageIndex() + k));
            if (!cells)
                break;
            if (query->Layout().StartRef().sheetId == sheet && cell.row >= cells->firstRow &&
                cell.row <= cells->lastRow && cell.column >= cells->firstColumn && cell.column <= cells->lastColumn)
            {
                hit.kind = KIND_PAGE_CONTROL;
                query->RelinkSheetIds();
                return query;
            }
        }
    }
    return nullptr;
}

} // namespace

CQueryDoc* FindQueryAtCell(CellHit& hit)
{
    CExcelSession session;
    // The mirror formulas are relative: only in A1 style does their text name the cell.
    session.UseA1Style();
    hit = {};
    const std::optional<IDSHEET> remembered = ActiveSheetId();
    const std::optional<CellPosition> active = GetActiveCell();
    if (!remembered)
        return nullptr;
    if (!active)
        return QueryOfSelectedControl(hit);

    const std::string search = "!" + GetCellAddress(active->row, active->column);
    const std::vector<std::string> names = GetNames(QUERY_NAME_PATTERN);
    std::optional<std::string> queryName;
    {
        const ReturnToSheet back(*remembered);
        const std::optional<std::string> owner = OwnerOfCell(names, search, *active, hit);
        if (!owner)
            return nullptr;
        queryName = QueryNamedInImage(*owner, hit);
    }
    CQueryManager* const manager = QueryManager();
    CQueryDoc* query = nullptr;
    if (!queryName)
        query = QueryOfPageControlAt(*active, *remembered, names, hit);
    else if (!queryName->empty() && manager && (query = manager->FindOrLoadQuery(*queryName)))
        query->RelinkSheetIds();
    if (!query)
        hit = {};
    return query;
}

CQueryDoc* FindQueryAtRowOrColumn(int index, bool isRow, CellHit& hit)
{
    CExcelSession session;
    session.UseA1Style();
    CQueryManager* const manager = QueryManager();
    for (const std::string& name : GetNames(QUERY_NAME_PATTERN))
    {
        CQueryDoc* const query = manager ? manager->FindOrLoadQuery(name) : nullptr;
        if (!query)
            continue;
        query->RelinkSheetIds();
        const AreaGeometry geometry = query->Geometry();
        const int firstRow = geometry.FirstDataRow();
        const int lastRow = query->Layout().AreaHeight() - 1;
        const int firstColumn = geometry.FirstDataColumn();
        const int lastColumn = query->Layout().AreaWidth() - 1;
        const int lines = isRow ? lastRow - firstRow + 1 : lastColumn - firstColumn + 1;
        const int cells = isRow ? lastColumn - firstColumn + 1 : lastRow - firstRow + 1;
        // Whole rows and columns move together, so the first reference of a line says where the line is now.
        for (int line = 0; line < lines; ++line)
        {
            for (int cell = 0; cell < cells; ++cell)
            {
                const int row = isRow ? firstRow + line : firstRow + cell;
                const int column = isRow ? firstColumn + cell : firstColumn + line;
                const std::optional<CellPosition> target = UserCellOf(query->Sheets().mirrorId, {row, column});
                if (!target)
                    continue;
                if ((isRow ? target->row : target->column) == index && SelectCell(target->row, target->column))
                    return FindQueryAtCell(hit);
                break;
            }
        }
    }
    hit = {};
    return nullptr;
}

std::string QueryNameOfControl(std::string_view control)
{
    const size_t last = control.rfind('_');
    return std::string(control.substr(0, last));
}

long ParseArgumentNumber(std::string_view text)
{
    const char separator = ListSeparator();
    long number = 0;
    for (const char c : text)
    {
        if (c == separator)
            break;
        if (c >= '0' && c <= '9')
            number = number * 10 + (c - '0');
    }
    return number;
}
