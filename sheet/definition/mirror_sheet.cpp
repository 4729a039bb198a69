#include "sheet/definition/mirror_sheet.h"

#include "sheet/definition/sheet_names.h"
#include "sheet/excel/excel_session.h"

MirrorReference ParseMirrorFormula(std::string_view formula, const FormulaLetters& letters)
{
    const size_t bang = formula.rfind('!');
    if (bang == std::string_view::npos)
        return {};
    return {SheetNameOfFormula(formula), ParseCellReference(formula.substr(bang + 1), letters)};
}

std::optional<MirrorReference> ReadMirrorCell(IDSHEET mirror, CellPosition place)
{
    const ExcelValue formula =
        AskExcel(xlfGetCell, CELL_FORMULA, SheetArea(mirror, {place.row, place.row, place.column, place.column}));
    if (!formula.IsText())
        return std::nullopt;
    return ParseMirrorFormula(TextOf(formula), CExcelSession::Letters());
}

std::optional<CellPosition> UserCellOf(IDSHEET mirror, CellPosition place)
{
    const std::optional<MirrorReference> named = ReadMirrorCell(mirror, place);
    return named ? named->cell : std::nullopt;
}
