// The values of a worksheet area, read at once with xlCoerce. Where Excel refuses an area of more than two rows it is
// read in halves; rows that cannot be read at all read as missing (null). Excel's memory is freed with the snapshot.
#pragma once

#include <vector>

#include "sheet/base/excel/calls.h"

class CRangeSnapshot : Pinned
{
public:
    CRangeSnapshot(IDSHEET sheet, const CellArea& area);

    // Rows and columns count from the area's top-left cell. Null outside what was read.
    const XLOPER* CellAt(int row, int column) const;

    int ColumnCount() const { return m_columns; }
    size_t ChunkCount() const { return m_chunks.size(); }

private:
    struct Chunk
    {
        ExcelValue values;
        int firstRow; // relative to the area
        int lastRow;
    };

    void Read(IDSHEET sheet, const CellArea& area);

    std::vector<Chunk> m_chunks;
    int m_firstRow = 0;
    int m_columns = 0;
};
