#include "sheet/definition/mirror_sheet.h"

#include "sheet/definition/sheet_names.h"
#include "sheet/excel/workspace.h"

namespace
{

ExcelValue MirrorFormula(IDSHEET mirror, CellPosition place)
{
    return AskExcel(xlfGetCell, CELL_FORMULA, SheetArea(mirror, {place.row, place.row, place.column, place.column}));
}

} // namespace

std::optional<CellPosition> CellOfMirrorFormula(std::string_view formula, const FormulaLetters& letters)
{
    const size_t bang = formula.rfind('!');
    if (bang == std::string_view::npos)
        return std::nullopt;
    return ParseCellReference(formula.substr(bang + 1), letters);
}

MirrorReference ParseMirrorFormula(std::string_view formula, const FormulaLetters& letters)
{
    return {SheetNameOfFormula(formula), CellOfMirrorFormula(formula, letters)};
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
