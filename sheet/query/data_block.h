// The data of a query's area as fetched from the server: one record per cell of the block and the texts they point
// at, the NA spelling that NA records point at, and the map from the cells of the area to the records.
#pragma once

#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/session/data_cell.h"

struct DataBlock
{
    // The block is in memory, not only laid out.
    bool IsFetched() const { return !cells.empty(); }
    // Null outside the block or before a fetch.
    const DataCell* CellAt(long index) const;
    // Row-major over an area `width` cells wide; out-of-range entries are ignored or null.
    void SetMapEntry(int row, int column, int width, int valueKind, long dataIndex);
    const CellMapEntry* MapEntryAt(long index) const;
    // The records, their texts and the cell map go; cellCount stays.
    void Free();

    long cellCount = 0;                // 0 until the first layout
    std::vector<DataCell> cells;       // cellCount + 1 records once fetched, empty otherwise
    CountedTextStore texts;            // of the records
    CountedText naText{"NA"};          // read at each fetch
    std::vector<CellMapEntry> cellMap; // one per cell of the area, plus one
};
