// Looking up the records of a data block and the cells of its area.
#include "sheet/query/data_block.h"

const DataCell* DataBlock::CellAt(long index) const
{
    return index >= 0 && index < cellCount && index < static_cast<long>(cells.size()) ? &cells[index] : nullptr;
}

void DataBlock::SetMapEntry(int row, int column, int width, int valueKind, long dataIndex)
{
    const long index = column + static_cast<long>(row) * width;
    if (row < 0 || column < 0 || index >= static_cast<long>(cellMap.size()))
        return;
    CellMapEntry& entry = cellMap[index];
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint16_t>(row);
    entry.valueKind = valueKind;
    entry.dataIndex = dataIndex;
}

const CellMapEntry* DataBlock::MapEntryAt(long index) const
{
    return index >= 0 && index < static_cast<long>(cellMap.size()) ? &cellMap[index] : nullptr;
}

void DataBlock::Free()
{
    cells.clear();
    cells.shrink_to_fit();
    texts.Clear();
    cellMap.clear();
    cellMap.shrink_to_fit();
}
