/*
 * Reads the area in the constructor, where Read calls itself on the halves of whatever Excel
 * refuses and appends chunks from top to bottom; CellAt then looks cells up in those chunks
 * without asking Excel again.
 */
#include "sheet/query/range_snapshot.h"

CRangeSnapshot::CRangeSnapshot(IDSHEET sheet, const CellArea& area)
    : m_firstRow(area.firstRow), m_columns(area.lastColumn - area.firstColumn + 1)
{
    Read(sheet, area);
}

void CRangeSnapshot::Read(IDSHEET sheet, const CellArea& area)
{
    if (area.lastRow < area.firstRow || !area.IsOnSheet())
        return;
    ExcelValue values = AskExcel(xlCoerce, SheetArea(sheet, area), TempInt(xltypeMulti));
    if (XlTypeOf(values) == xltypeMulti)
    {
        m_chunks.push_back({std::move(values), area.firstRow - m_firstRow, area.lastRow - m_firstRow});
        return;
    }
    // Excel gives up on areas too large for it; halves usually do. One or two rows that fail stay unread.
    if (area.lastRow - area.firstRow + 1 <= 2)
        return;
    // Three rows or more give two shorter halves: rows 0 to 2 split at 1 into 0..0 and 1..2. With
    // two rows, middle would be the first row and the second half the same area again, without
    // end.
    const int middle = area.firstRow + (area.lastRow - area.firstRow) / 2;
    Read(sheet, {area.firstRow, middle - 1, area.firstColumn, area.lastColumn});
    Read(sheet, {middle, area.lastRow, area.firstColumn, area.lastColumn});
}

const XLOPER* CRangeSnapshot::CellAt(int row, int column) const
{
    if (column < 0 || column >= m_columns)
        return nullptr;
    for (const Chunk& chunk : m_chunks)
    {
        if (row < chunk.firstRow || row > chunk.lastRow)
            continue;
        const XLOPER& values = chunk.values;
        const long index = static_cast<long>(row - chunk.firstRow) * values.val.array.columns + column;
        if (column >= values.val.array.columns || row - chunk.firstRow >= values.val.array.rows)
            return nullptr;
        return &values.val.array.lparray[index];
    }
    return nullptr;
}
