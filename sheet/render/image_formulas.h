// The image sheet's formulas: the labels of each edge and the data cells, which name their data-block index.
#pragma once

#include "sheet/base/excel/calls.h"

class CQueryDoc;

// The label and data formulas of the image sheet, for the layout as it is.
void WriteImageFormulas(const CQueryDoc& query, IDSHEET image);
