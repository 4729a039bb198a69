// The calculated image sheet, copied into the user's cells wherever the mirror says they now are.
#pragma once

#include <vector>

#include "sheet/base/excel/cell_reference.h"

class CQueryDoc;

// Whether copying the values into the user's cells also sets their number formats and widens the page columns, as
// for a new area, or leaves the formats as they are.
enum class CellFormats
{
    Keep,
    Apply,
};

// The user's cells in keep are left as they are. False when the query has no data fetched.
bool CopyValuesToSheet(CQueryDoc& query, CellFormats formats, const std::vector<CellPosition>& keep = {});
