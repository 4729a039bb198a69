// Where the parts of a query area lie: rows and columns relative to the area's top-left cell, which is cell A1 of the
// mirror and image sheets. Page controls take the first two rows when there are page dimensions; the across labels
// follow, the last across dimension on top; the down labels stand left of the data, the last down dimension leftmost.
// It is a value made from the counts alone, so that it needs no spreadsheet.
#pragma once

#include <algorithm>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"

// Rows taken by the page controls above the labels, when there are page dimensions.
inline constexpr int PAGE_ROWS = 2;

class AreaGeometry
{
public:
    constexpr AreaGeometry(int pageCount, int acrossCount, int downCount, long dataRows, long dataColumns)
        : m_pageRows(pageCount > 0 ? PAGE_ROWS : 0), m_acrossCount(acrossCount), m_downCount(downCount),
          m_dataRows(static_cast<int>(dataRows)), m_dataColumns(static_cast<int>(dataColumns))
    {
    }

    constexpr int PageRows() const { return m_pageRows; }
    constexpr int FirstDataRow() const { return m_pageRows + m_acrossCount; }
    constexpr int FirstDataColumn() const { return m_downCount; }
    constexpr CellPosition FirstDataCell() const { return {FirstDataRow(), FirstDataColumn()}; }
    // Of the whole data block, before any cut at the sheet's edge.
    constexpr int Height() const { return FirstDataRow() + m_dataRows; }
    constexpr int Width() const { return m_downCount + m_dataColumns; }

    // The data row or column of a row or column of the area; negative above or left of the data.
    constexpr int DataRowOf(int row) const { return row - FirstDataRow(); }
    constexpr int DataColumnOf(int column) const { return column - m_downCount; }
    constexpr bool HoldsDataCell(int row, int column) const
    {
        const int dataRow = DataRowOf(row), dataColumn = DataColumnOf(column);
        return dataRow >= 0 && dataRow < m_dataRows && dataColumn >= 0 && dataColumn < m_dataColumns;
    }

    // For result dimension d of its edge.
    constexpr int AcrossLabelRow(int d) const { return FirstDataRow() - 1 - d; }
    constexpr int DownLabelColumn(int d) const { return m_acrossCount + m_downCount - 1 - d; }
    // Cut at the sheet's last row.
    constexpr CellArea DataBlock() const
    {
        return {FirstDataRow(), std::min(Height() - 1, xlSheetRows - 1), m_downCount, Width() - 1};
    }

private:
    int m_pageRows;
    int m_acrossCount;
    int m_downCount;
    int m_dataRows;
    int m_dataColumns;
};
