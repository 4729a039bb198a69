// The reference formulas by which a query's hidden sheet follows its labels, read and written on the active sheet.
#pragma once

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"

// The cell that the first reference formula in a block names; without one, false and the place just past the block.
bool FindLabelReference(const CellArea& block, bool acrossRows, CellPosition& found);

// Gives each target cell a relative formula that names the neighbour of what the nearest formula before it names.
void RewriteLabelRowFormulas(int startColumn, int firstRow, int lastRow, int targetColumn);
void RewriteLabelColumnFormulas(int startRow, int firstColumn, int lastColumn, int targetRow);
