// The mirror sheet of a query holds, for each cell of the area, a relative reference to the user's cell that stands
// there now: Excel moves the references when the user inserts or deletes rows and columns. This is where the add-in
// reads what a mirror cell names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"

class CQueryDoc;

// What a mirror formula such as "='My Sheet'!D5" names. Either part is missing where the formula does not name it.
struct MirrorReference
{
    std::optional<std::string> sheetName; // unquoted, without the workbook
    std::optional<CellPosition> cell;
};

// The cell is read after the last "!", or from the whole text when there is none, in A1 form or in absolute R1C1 form
// with the user's letters.
MirrorReference ParseMirrorFormula(std::string_view formula, const FormulaLetters& letters);
// The cell part alone, by the same rule.
std::optional<CellPosition> CellOfMirrorFormula(std::string_view formula, const FormulaLetters& letters);

// The mirror cell at `place` of the mirror sheet, read and parsed; nothing when Excel gives no formula for it.
std::optional<MirrorReference> ReadMirrorCell(IDSHEET mirror, CellPosition place);
// The user's cell that the mirror cell at `place` names, if any.
std::optional<CellPosition> UserCellOf(IDSHEET mirror, CellPosition place);

// The user's cell that the mirror's first data cell names now, with the sheet name that its reference carries (empty
// when none); false when the mirror cannot be read.
bool GetFirstDataCell(const CQueryDoc& query, std::string& sheetName, int& row, int& column);
