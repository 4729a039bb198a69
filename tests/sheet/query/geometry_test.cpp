// Where the page rows, the labels and the data of an area lie, from the counts alone.
#include <gtest/gtest.h>

#include <vector>

#include "sheet/query/area_geometry.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

namespace
{

// Both rows come before both columns, and the last row and column belong to the area. The expected
// lists below depend on this order.
std::vector<int> Corners(const CellArea& area)
{
    return {area.firstRow, area.lastRow, area.firstColumn, area.lastColumn};
}

TEST(AreaGeometry, PutsTheDataBelowThePageRowsAndTheLabels)
{
    // Any number of page dimensions takes two rows, and none takes no row. For 6 pages, 3 across
    // and 2 down, the data starts at row 2 + 3 = 5 and column 2; with 10 rows and 7 columns the
    // area is 15 high and 9 wide. Without data only the labels count.
    const struct
    {
        int pages, across, down;
        long rows, columns;
        int pageRows, firstRow, firstColumn, height, width;
    } cases[] = {
        {0, 1, 1, 3, 4, 0, 1, 1, 4, 5},
        {1, 1, 1, 3, 4, 2, 3, 1, 6, 5},
        {6, 3, 2, 10, 7, 2, 5, 2, 15, 9},
        {0, 2, 3, 0, 0, 0, 2, 3, 2, 3},
    };
    for (const auto& c : cases)
    {
        const AreaGeometry geometry(c.pages, c.across, c.down, c.rows, c.columns);
        EXPECT_EQ((std::vector{geometry.PageRows(), geometry.FirstDataRow(), geometry.FirstDataColumn(),
                               geometry.Height(), geometry.Width()}),
                  (std::vector{c.pageRows, c.firstRow, c.firstColumn, c.height, c.width}))
            << c.pages << " pages, " << c.across << " across, " << c.down << " down";
        EXPECT_EQ(geometry.FirstDataCell(), (CellPosition{c.firstRow, c.firstColumn}));
    }
}

TEST(AreaGeometry, TellsTheDataCellOfACellOfTheArea)
{
    // Data rows 4 to 6 and columns 1 and 2.
    const AreaGeometry geometry(1, 2, 1, 3, 2);
    // The indexes are plain differences from the first data cell and are not clamped: row 3 gives
    // 3 - 4 = -1, and row 7 gives 3, one past the last. Only HoldsDataCell tells whether both are
    // in range.
    const struct
    {
        CellPosition cell;
        int dataRow, dataColumn;
        bool inside;
    } cases[] = {
        {{4, 1}, 0, 0, true},   {{6, 2}, 2, 1, true},   {{7, 2}, 3, 1, false},   {{6, 3}, 2, 2, false},
        {{3, 1}, -1, 0, false}, {{4, 0}, 0, -1, false}, {{0, 0}, -4, -1, false},
    };
    for (const auto& [cell, dataRow, dataColumn, inside] : cases)
    {
        EXPECT_EQ(geometry.DataRowOf(cell.row), dataRow) << cell.row << "," << cell.column;
        EXPECT_EQ(geometry.DataColumnOf(cell.column), dataColumn) << cell.row << "," << cell.column;
        EXPECT_EQ(geometry.HoldsDataCell(cell.row, cell.column), inside) << cell.row << "," << cell.column;
    }
}

TEST(AreaGeometry, PlacesTheLabelsAndCutsTheDataBlockAtTheSheetsLastRow)
{
    const AreaGeometry geometry(1, 2, 1, 20000, 6);
    // Labels are asked for by result index. Across index 0 gets row 3, next to the data, and index
    // 1 the row above it; index 2 is the first down dimension, in column 0.
    EXPECT_EQ((std::vector{geometry.AcrossLabelRow(1), geometry.AcrossLabelRow(0), geometry.DownLabelColumn(2)}),
              (std::vector{2, 3, 0}));
    // From row 4, 20000 rows would end at row 20003; the block stops at 16383, the last zero-based
    // row, and keeps all its columns.
    EXPECT_EQ(Corners(geometry.DataBlock()), (std::vector{4, 16383, 1, 6}));
    EXPECT_EQ(Corners(AreaGeometry(1, 2, 1, 3, 6).DataBlock()), (std::vector{4, 6, 1, 6}));
}

TEST(AreaGeometry, IsMadeFromTheCountsOfTheQuery)
{
    CQueryDoc query(QUERY_NEW);
    query.Edges().Reset(4);
    // Only the number of dimensions on each edge matters to the geometry: one on the page, two
    // across and one down.
    for (const int edge : {EDGE_PAGE, EDGE_ACROSS, EDGE_ACROSS, EDGE_DOWN})
        query.Edges().Place(edge, "");
    query.Layout().Arrange(query.Edges(), 0, 1, 3, 6);
    EXPECT_EQ(Corners(query.Geometry().DataBlock()), (std::vector{4, 6, 1, 6}));
}

} // namespace
