#include "sheet/query/mirror_sheet.h"

#include "sheet/base/excel/workspace.h"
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
