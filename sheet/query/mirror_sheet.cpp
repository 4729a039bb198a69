#include "sheet/query/mirror_sheet.h"

#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/sheet_names.h"

namespace
{

ExcelValue MirrorFormula(IDSHEET mirror, CellPosition place)
{
    return AskExcel(xlfGetCell, CELL_FORMULA, SheetArea(mirror, {place.row, place.row, place.column, place.column}));
}

// A name that holds "!" stands in apostrophes, and a reference that lost its cell ends in "#REF!": the first "!"
// outside apostrophes ends the sheet part. An apostrophe written twice inside a name leaves it quoted.
size_t SheetPartEnd(std::string_view formula)
{
    bool quoted = false;
    for (size_t at = 0; at < formula.size(); ++at)
    {
        if (formula[at] == '\'')
            quoted = !quoted;
        else if (formula[at] == '!' && !quoted)
            return at;
    }
    return std::string_view::npos;
}

// The cell that the mirror's first data cell names, read while the mirror is shown.
std::optional<MirrorReference> ReadFirstDataCell(const CQueryDoc& query)
{
    const std::string mirror = query.Sheets().MirrorSheetName();
    const ShownSheet shown(mirror);
    if (!shown.IsShown() || !SelectSheet(mirror))
        return std::nullopt;
    const std::optional<IDSHEET> active = ActiveSheetId();
    return active ? ReadMirrorCell(*active, query.Geometry().FirstDataCell()) : std::nullopt;
}

} // namespace

std::optional<CellPosition> CellOfMirrorFormula(std::string_view formula, const FormulaLetters& letters)
{
    const size_t bang = formula.rfind('!');
    return ParseCellReference(bang == std::string_view::npos ? formula : formula.substr(bang + 1), letters);
}

MirrorReference ParseMirrorFormula(std::string_view formula, const FormulaLetters& letters)
{
    const size_t end = SheetPartEnd(formula);
    return {end == std::string_view::npos ? std::nullopt : SheetNameOfFormula(formula.substr(0, end + 1)),
            CellOfMirrorFormula(formula, letters)};
}

std::optional<MirrorReference> ReadMirrorCell(IDSHEET mirror, CellPosition place)
{
    const ExcelValue formula = MirrorFormula(mirror, place);
    if (!formula.IsText())
        return std::nullopt;
    return ParseMirrorFormula(TextOf(formula), ExcelFormulaLetters());
}

std::optional<CellPosition> UserCellOf(IDSHEET mirror, CellPosition place)
{
    // The sheet is left unread: this is asked for every cell of the area.
    return CellOfMirrorFormula(TextOf(MirrorFormula(mirror, place)), ExcelFormulaLetters());
}

bool GetFirstDataCell(const CQueryDoc& query, std::string& sheetName, int& row, int& column)
{
    sheetName.clear();
    row = column = 0;
    CExcelSession excel;
    excel.UseA1Style();
    const ExcelValue active = AskExcel(xlfGetWorkbook, WORKBOOK_ACTIVE_SHEET);
    const std::optional<MirrorReference> named = ReadFirstDataCell(query);
    if (active.IsText())
        SelectSheet(TextOf(active));
    if (!named)
        return false;
    sheetName = named->sheetName.value_or("");
    if (named->cell)
    {
        row = named->cell->row;
        column = named->cell->column;
    }
    return true;
}
