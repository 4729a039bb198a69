// The reference formulas by which a query's hidden sheet follows its labels.
#include "sheet/base/excel/label_references.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/workspace.h"
#include "support/text.h"

namespace
{

struct Reference
{
    std::string sheetPart; // with its '='
    CellPosition cell;
};

std::optional<Reference> ReferenceIn(CellPosition place)
{
    const std::string formula = AskExcel(xlfGetCell, CELL_FORMULA, TempActiveCell(place.row, place.column)).Text();
    const size_t mark = formula.rfind('!');
    const std::optional<CellPosition> cell = ParseCellReference(formula, ExcelFormulaLetters());
    if (mark == std::string::npos || !cell)
        return std::nullopt;
    return Reference{formula.substr(0, mark), *cell};
}

// Looks from `start` back against `step`, and makes the target name the cell one step after what it found.
void RewriteLabelFormula(CellPosition start, CellPosition step, CellPosition target)
{
    for (CellPosition place = start; place.row >= 0 && place.column >= 0;
         place = {place.row - step.row, place.column - step.column})
    {
        if (const std::optional<Reference> found = ReferenceIn(place))
        {
            const std::string formula = Format("%s!%c[%d]%c[%d]", found->sheetPart.c_str(), RowLetter(),
                                               found->cell.row + step.row - target.row, ColumnLetter(),
                                               found->cell.column + step.column - target.column);
            TellExcel(xlcFormula, formula, TempActiveCell(target.row, target.column));
            return;
        }
    }
    if (SelectCell(target.row, target.column))
        TellExcel(xlcClear, CLEAR_ALL);
}

} // namespace

bool FindLabelReference(const CellArea& block, bool acrossRows, CellPosition& found)
{
    const int height = block.lastRow - block.firstRow + 1;
    const int width = block.lastColumn - block.firstColumn + 1;
    for (int index = 0; height > 0 && index < height * width; ++index)
    {
        const CellPosition offset =
            acrossRows ? CellPosition{index / width, index % width} : CellPosition{index % height, index / height};
        if (const std::optional<Reference> reference =
                ReferenceIn({block.firstRow + offset.row, block.firstColumn + offset.column}))
        {
            found = reference->cell;
            return true;
        }
    }
    found = acrossRows ? CellPosition{block.lastRow + 1, block.firstColumn}
                       : CellPosition{block.firstRow, block.lastColumn + 1};
    return false;
}

void RewriteLabelRowFormulas(int startColumn, int firstRow, int lastRow, int targetColumn)
{
    for (int row = firstRow; row <= lastRow; ++row)
        RewriteLabelFormula({row, startColumn}, {0, 1}, {row, targetColumn});
}

void RewriteLabelColumnFormulas(int startRow, int firstColumn, int lastColumn, int targetRow)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        RewriteLabelFormula({startRow, column}, {1, 0}, {targetRow, column});
}
