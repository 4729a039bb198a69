// Where a query stands on the user's sheet and how large its data is: the start cell the user gave, the sizes of the
// data block that the layout of a result computes (or a definition holds), and the area's size as last written.
#pragma once

#include <string>

#include "sheet/query/data_reference.h"

struct QueryLayout
{
    // The start cell: the active cell's address, and "A1" (in the user's style) as the default.
    void SetDefaultStartCell();

    // A linear data-block index as result row and value column.
    long ResultRowOfCell(long q) const;
    long ValueColumnOfCell(long q) const;

    std::string targetText;    // the start cell as the user gave it
    std::string startCellText; // the default start cell
    SheetRange startRef;       // on the result sheet
    int areaWidth = 0;         // the geometry's width, as last written
    int areaHeight = 0;        // the geometry's height, as last written
    int firstDataColumn = 0;   // on the sheet
    int firstDataRow = 0;      // on the sheet
    int firstLabelRow = 0;     // on the sheet
    long dataColumns = 0;      // shown: cut at the sheet's last column
    long dataRows = 0;
    long dataColumnsFull = 0; // before the cut: the row stride of the data block
    int valueColumns = 0;     // values per result row: one per measure
    long measureStride = 1;
    long pageOffset = 0;
};
