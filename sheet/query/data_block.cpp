// Filling a data block from a result, and looking up its records and the cells of its area.
#include "sheet/query/data_block.h"

#include <new>
#include <stdexcept>

#include "sheet/query/area_geometry.h"
#include "sheet/session/server_result.h"

namespace
{

// A result can hold more values, and its area more cells, than the process has memory for; that fails the fetch, not
// the process.
template <class Record>
bool Allocate(std::vector<Record>& records, long count)
{
    try
    {
        records.assign(static_cast<size_t>(count), Record{});
        return true;
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    records = {};
    return false;
}

// A layout made for another result would put its values in the wrong cells.
bool FitsLayout(const ServerResult& result, int valueColumns, long measureStride, long cellCount)
{
    return valueColumns > 0 && measureStride > 0 && cellCount > 0 && result.ValueCount() == valueColumns &&
           CountProduct(result.CellCount(), valueColumns) == cellCount && cellCount / valueColumns % measureStride == 0;
}

// Each result row holds one value per measure; the block keeps the measures apart, in strides.
struct MeasureStrides
{
    int measures;
    long stride;

    long IndexOf(long row, int measure) const { return (row / stride * measures + measure) * stride + row % stride; }
};

bool ReadValues(ServerResult& result, MeasureStrides strides, long rows, std::vector<DataCell>& block,
                CountedTextStore& texts, const XLOPER& missing)
{
    for (long row = 0; row < rows; ++row)
    {
        if (!result.SeekRow(row))
            return false;
        for (int measure = 0; measure < strides.measures; ++measure)
            if (!result.ReadValue(measure, block[strides.IndexOf(row, measure)], texts, missing))
                return false;
    }
    return true;
}

} // namespace

const DataCell* DataBlock::CellAt(long index) const
{
    return index >= 0 && index < m_cellCount && index < static_cast<long>(m_cells.size()) ? &m_cells[index] : nullptr;
}

bool DataBlock::ReadFrom(ServerResult& result, int valueColumns, long measureStride, std::string_view naSpelling)
{
    if (!FitsLayout(result, valueColumns, measureStride, m_cellCount))
        return false;
    m_naText.Assign(naSpelling);
    m_texts.Clear();
    if (!Allocate(m_cells, m_cellCount + 1))
        return false;
    if (!ReadValues(result, {valueColumns, measureStride}, m_cellCount / valueColumns, m_cells, m_texts, m_naText))
    {
        Free();
        return false;
    }
    return true;
}

void DataBlock::Hold(std::vector<DataCell> records, CountedTextStore texts)
{
    m_cellCount = records.empty() ? 0 : static_cast<long>(records.size()) - 1;
    m_cells = std::move(records);
    m_texts = std::move(texts);
}

bool DataBlock::MapArea(const AreaGeometry& area)
{
    const long height = area.Height();
    const long width = area.Width();
    return !m_cellMap.empty() || Allocate(m_cellMap, height * width + 1);
}

void DataBlock::SetMapEntry(int row, int column, int width, int valueKind, long dataIndex)
{
    const long index = column + static_cast<long>(row) * width;
    if (row < 0 || column < 0 || index >= static_cast<long>(m_cellMap.size()))
        return;
    CellMapEntry& entry = m_cellMap[index];
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint16_t>(row);
    entry.valueKind = valueKind;
    entry.dataIndex = dataIndex;
}

const CellMapEntry* DataBlock::MapEntryAt(long index) const
{
    return index >= 0 && index < static_cast<long>(m_cellMap.size()) ? &m_cellMap[index] : nullptr;
}

void DataBlock::Free()
{
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_texts.Clear();
    m_cellMap.clear();
    m_cellMap.shrink_to_fit();
}
