// The parts of a query document, each keeping its own fields together, without a spreadsheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sheet/query/area_geometry.h"
#include "sheet/query/data_block.h"
#include "sheet/query/query_doc.h"

namespace
{

using Names = std::vector<std::string>;

// Across MEASURES and TIME, down PRODUCT, and GEOG on the page.
void PlaceDimensions(QueryEdges& edges, bool withPage)
{
    edges.Reset(withPage ? 4 : 3);
    edges.Place(EDGE_ACROSS, "MEASURES");
    edges.Place(EDGE_ACROSS, "TIME");
    edges.Place(EDGE_DOWN, "PRODUCT");
    if (withPage)
        edges.Place(EDGE_PAGE, "GEOG");
}

TEST(QueryEdges, CountsAndNamesEachDimensionOnTheEdgeItIsPlacedOn)
{
    QueryEdges edges;
    edges.SetMeasureDimension(1);
    edges.Place(EDGE_PAGE, "BEFORE");
    PlaceDimensions(edges, true);
    edges.Place(EDGE_COUNT, "NOWHERE");

    EXPECT_EQ((std::vector{edges.AcrossCount(), edges.DownCount(), edges.PageCount(), edges.DimensionCount()}),
              (std::vector{2, 1, 1, 4}));
    EXPECT_EQ((Names{edges.AcrossNames(), edges.DownNames(), edges.PageNames()}),
              (Names{"MEASURES!TIME!", "PRODUCT!", "GEOG!"}));
    // In result order an edge runs from its last node to its first.
    EXPECT_EQ(edges.GetEdgeDimNames(EDGE_ACROSS), (Names{"TIME", "MEASURES"}));
    EXPECT_EQ(edges.DimNameByResultIndex(3), "GEOG");
    EXPECT_EQ(edges.MeasureDimIndex(), 1) << "found again only by a run";
}

TEST(QueryEdges, GivesEachEdgeItsFirstResultIndexAndItsCount)
{
    const struct
    {
        bool page;
        int edge;
        // first, count
        std::vector<int> span;
    } cases[] = {
        {true, EDGE_ACROSS, {0, 2}}, {true, EDGE_DOWN, {2, 1}}, {true, EDGE_PAGE, {3, 1}},
        {false, EDGE_PAGE, {3, 0}},  {true, -1, {0, 0}},        {true, EDGE_COUNT, {0, 0}},
    };
    for (const auto& [page, edge, span] : cases)
    {
        QueryEdges edges;
        PlaceDimensions(edges, page);
        const QueryEdges::Span found = edges.SpanOf(edge);
        EXPECT_EQ((std::vector{found.first, found.count}), span) << page << " " << edge;
        EXPECT_EQ(std::ssize(edges.GetEdgeDimNames(edge)), found.count) << page << " " << edge;
    }
}

TEST(QueryLayout, PutsTheDataAfterTheLabelsFromTheStartCellAndCutsItsColumnsAtTheSheetsLastColumn)
{
    const struct
    {
        int row, column;
        bool page;
        // first label row, first data row and column, data columns shown and in the block, page offset
        std::vector<long> placed;
    } cases[] = {
        {2, 2, true, {4, 6, 3, 6, 6, 0}},
        {2, 2, false, {2, 4, 3, 6, 6, 0}},
        {0, xlSheetColumns - 7, true, {2, 4, xlSheetColumns - 6, 6, 6, 0}},
        {0, xlSheetColumns - 6, true, {2, 4, xlSheetColumns - 5, 5, 6, 0}},
        {0, xlSheetColumns - 1, false, {0, 2, xlSheetColumns, 0, 6, 0}},
    };
    for (const auto& [row, column, page, placed] : cases)
    {
        QueryLayout layout;
        layout.MoveStartTo({1, row, row, column, column});
        layout.SetPageOffset(12);
        layout.MarkWritten(9, 8);
        QueryEdges edges;
        PlaceDimensions(edges, page);
        layout.Arrange(edges, 2, 3, 2, 6);
        EXPECT_EQ((std::vector<long>{layout.FirstLabelRow(), layout.FirstDataRow(), layout.FirstDataColumn(),
                                     layout.DataColumns(), layout.DataColumnsFull(), layout.PageOffset()}),
                  placed)
            << row << " " << column;
        EXPECT_EQ((std::vector<long>{layout.DataRows(), layout.ValueColumns(), layout.MeasureStride()}),
                  (std::vector<long>{2, 2, 3}));
        // Clearing and scanning go by the area as written, not as laid out since.
        EXPECT_EQ((std::vector{layout.AreaWidth(), layout.AreaHeight()}), (std::vector{9, 8}));
    }
}

TEST(DataBlock, CountsTheRecordsItHoldsAndKeepsTheCountWhenTheyGo)
{
    DataBlock block;
    block.Hold(std::vector<DataCell>(13), CountedTextStore());
    EXPECT_EQ(block.CellCount(), 12);
    EXPECT_NE(block.CellAt(11), nullptr);
    EXPECT_EQ(block.CellAt(12), nullptr);
    ASSERT_TRUE(block.MapArea(AreaGeometry(0, 1, 1, 2, 3)));
    EXPECT_EQ(block.MapSize(), 3u * 4 + 1);

    // Still laid out, so that its area is taken off the sheet when the query goes.
    block.Free();
    EXPECT_FALSE(block.IsFetched());
    EXPECT_EQ(block.MapSize(), 0u);
    EXPECT_EQ(block.CellCount(), 12);
}

TEST(QueryChanges, ForgetsTheCutTextsAtTheNextScanOnly)
{
    QueryChanges changes;
    EXPECT_EQ(changes.Cells(), nullptr);
    changes.Add(std::make_unique<CChangedCell>("SALES(TIME 'JAN')", "NA", XLOPER{{}, xltypeNil}, DATATYPE_UNKNOWN));
    ASSERT_NE(changes.Cells(), nullptr);
    EXPECT_EQ(changes.Cells()->size(), 1u);

    changes.NoteCutText({4, 1});
    // Writing the area again, as a write's refresh may, leaves the write's answer to the texts it refused.
    changes.ClearCells();
    EXPECT_TRUE(changes.Cells()->empty());
    EXPECT_EQ(changes.CutTexts().size(), 1u);
    changes.StartScan();
    EXPECT_TRUE(changes.CutTexts().empty());
}

} // namespace
