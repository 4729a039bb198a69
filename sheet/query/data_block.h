// The data of a query's area as fetched from the server: one record per cell of the block and the texts they point
// at, the NA spelling that NA records point at, and the map from the cells of the area to the records. The block
// sizes its own buffers: a fetched block holds a record more than its cell count, and the map a cell more than the
// area.
#pragma once

#include <string_view>
#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/session/data_cell.h"

class AreaGeometry;
class ServerResult;

class DataBlock
{
public:
    // 0 until the first layout.
    long CellCount() const { return m_cellCount; }
    // As a layout counts them; the records stay as they are.
    void SetCellCount(long count) { m_cellCount = count; }

    // The block is in memory, not only laid out.
    bool IsFetched() const { return !m_cells.empty(); }
    // Null outside the block or before a fetch.
    const DataCell* CellAt(long index) const;
    // Read at each fetch.
    const CountedText& NaText() const { return m_naText; }

    // The records of an open result: valueColumns values a result row, the measures kept apart in strides of
    // measureStride rows, as many records as the cell count. False when the result does not fit that layout (the block
    // is left as it is, before anything is allocated), when memory cannot be had (the block then holds no records) or
    // when a read fails (the block is freed).
    bool ReadFrom(ServerResult& result, int valueColumns, long measureStride, std::string_view naSpelling);
    // Records made elsewhere than from a result, with the store of their texts: the cell count becomes theirs.
    void Hold(std::vector<DataCell> records, CountedTextStore texts);

    // A map of the area unless the block has one. False when memory cannot be had.
    bool MapArea(const AreaGeometry& area);
    size_t MapSize() const { return m_cellMap.size(); }
    // Row-major over an area `width` cells wide; out-of-range entries are ignored or null.
    void SetMapEntry(int row, int column, int width, int valueKind, long dataIndex);
    const CellMapEntry* MapEntryAt(long index) const;

    // The records, their texts and the cell map go; the cell count stays.
    void Free();

private:
    // The definition sheet keeps the cell count.
    template <class Walk, class Document>
    friend void WalkMembers(Walk& walk, Document& document);

    long m_cellCount = 0;
    std::vector<DataCell> m_cells;       // m_cellCount + 1 records once fetched, empty otherwise
    CountedTextStore m_texts;            // of the records
    CountedText m_naText{"NA"};          // read at each fetch
    std::vector<CellMapEntry> m_cellMap; // one per cell of the area, plus one
};
