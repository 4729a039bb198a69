// The arithmetic of a query's layout, on a document filled by hand.
#include <gtest/gtest.h>

#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

namespace
{

using Names = std::vector<std::string>;

// Across MEASURES (2 measures) and TIME (3), down PRODUCT (2), page GEOG (2, showing the second).
// In result order: TIME, MEASURES, PRODUCT, GEOG.
class HandMadeQuery : public testing::Test
{
protected:
    // The dimensions must be placed before Arrange, which reads the edges. Its numbers are 2
    // measures, a stride of 3 between them, 2 data rows and 2 * 3 = 6 data columns. Result index 3
    // is GEOG, whose member 1 is WEST.
    HandMadeQuery()
    {
        PlaceSalesByTime(query);
        query.ChoosePageMember(3, 1);
        query.Layout().Arrange(query.Edges(), 2, 3, 2, 6);
    }

    // Declared before the query, so the spreadsheet exists when the document is made and is
    // destroyed after it.
    spreadsheet::Spreadsheet excel{{.automation = false}};
    CQueryDoc query{QUERY_NEW};
};

} // namespace

TEST_F(HandMadeQuery, NamesDimensionsInResultOrder)
{
    // Within an edge, result order runs opposite to the order of placing, so TIME comes before
    // MEASURES. An index outside the four dimensions gives an empty name instead of failing.
    EXPECT_EQ((Names{query.Edges().DimNameByResultIndex(0), query.Edges().DimNameByResultIndex(1),
                     query.Edges().DimNameByResultIndex(2), query.Edges().DimNameByResultIndex(3),
                     query.Edges().DimNameByResultIndex(4), query.Edges().DimNameByResultIndex(-1)}),
              (Names{"TIME", "MEASURES", "PRODUCT", "GEOG", "", ""}));
    EXPECT_EQ((std::vector{query.Edges().EdgeOfResultIndex(1), query.Edges().EdgeOfResultIndex(2),
                           query.Edges().EdgeOfResultIndex(3), query.Edges().EdgeOfResultIndex(4)}),
              (std::vector{0, 1, 2, -1}));
    EXPECT_EQ(query.Edges().GetEdgeDimNames(EDGE_ACROSS), (Names{"TIME", "MEASURES"}));
    EXPECT_EQ(query.GetDimSelectedCount(EDGE_DOWN, 0), 2);
    // The down edge holds one dimension; -1 marks a position without any, which a count of zero
    // could not tell apart.
    EXPECT_EQ(query.GetDimSelectedCount(EDGE_DOWN, 1), -1);
    // The measure dimension is left out of the clause, while the others keep their result order.
    EXPECT_EQ(query.UsingClause(), "using < TIME PRODUCT GEOG>");
}

TEST_F(HandMadeQuery, FindsTheMembersOfAPositionWithTheFirstDimensionFastest)
{
    // With three months, across position 5 splits into month 5 % 3 = 2, MAR, and measure 5 / 3 =
    // 1, UNITS. The measure index is the place of MEASURES among the edge's names, or -1 where it
    // is absent. The page gives its chosen member whatever the position.
    const struct
    {
        int edge;
        long position;
        Names members;
        int measureIndex;
    } cases[] = {
        {EDGE_ACROSS, 0, {"JAN", "SALES"}, 1}, {EDGE_ACROSS, 1, {"FEB", "SALES"}, 1},
        {EDGE_ACROSS, 5, {"MAR", "UNITS"}, 1}, {EDGE_DOWN, 1, {"BOOTS"}, -1},
        {EDGE_PAGE, 0, {"WEST"}, -1},          {EDGE_PAGE, 7, {"WEST"}, -1},
    };
    for (const auto& [edge, position, expected, expectedMeasure] : cases)
    {
        Names names, members;
        int measureIndex = 0;
        ASSERT_TRUE(query.MembersAtPosition(edge, position, names, members, measureIndex)) << edge << position;
        EXPECT_EQ(members, expected) << edge << " " << position;
        EXPECT_EQ(measureIndex, expectedMeasure) << edge << " " << position;
    }

    Names names, members;
    int measureIndex = 0;
    // Two measures by three months give positions 0 to 5, so 6 is the first one refused; the last
    // call names an edge that doesn't exist.
    EXPECT_FALSE(query.MembersAtPosition(EDGE_ACROSS, 6, names, members, measureIndex));
    EXPECT_FALSE(query.MembersAtPosition(EDGE_ACROSS, -1, names, members, measureIndex));
    EXPECT_FALSE(query.MembersAtPosition(3, 0, names, members, measureIndex));

    std::vector<CLabelTracker> tuples;
    ASSERT_TRUE(query.BuildEdgeLabelTuples(EDGE_DOWN, tuples));
    ASSERT_EQ(tuples.size(), 2u);
    EXPECT_EQ(tuples[1].memberNames, Names{"BOOTS"});
    EXPECT_TRUE(CLabelTracker({"PRODUCT"}, {"BOOTS"}).MatchesAnyLabels(tuples));
    // TIME is not on the down edge, so the extra label prevents a match although BOOTS itself is
    // there.
    EXPECT_FALSE(CLabelTracker({"PRODUCT", "TIME"}, {"BOOTS", "JAN"}).MatchesAnyLabels(tuples));
}

TEST_F(HandMadeQuery, SplitsDataIndexesIntoResultRowsAndMeasures)
{
    // q = (outer * 2 + measure) * 3 + inner: TIME varies fastest, then the measure, then PRODUCT.
    const struct
    {
        long q, row, measure;
    } cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {5, 2, 1}, {6, 3, 0}, {11, 5, 1}};
    // For q = 11, inner is 11 % 3 = 2, the measure is 11 / 3 % 2 = 1 and outer is 11 / 6 = 1. The
    // result row leaves the measure out: 1 * 3 + 2 = 5.
    for (const auto& [q, row, measure] : cases)
    {
        EXPECT_EQ(query.Layout().ResultRowOfCell(q), row) << q;
        EXPECT_EQ(query.Layout().ValueColumnOfCell(q), measure) << q;
    }

    // Page rows, two across label rows, then the data; one down label column.
    query.Layout().SetPageOffset(12);
    // The first data cell is row 4, column 1, so it gets the page offset itself. One row further
    // down adds the six data columns, and column 6 adds 5.
    EXPECT_EQ(query.DataIndexOfCell(4, 1), 12);
    EXPECT_EQ(query.DataIndexOfCell(5, 6), 6 + 5 + 12);
    // Cells in a label row or beyond the last data column have no index, and the page offset must
    // not turn them into one.
    EXPECT_EQ(query.DataIndexOfCell(3, 1), -1);
    EXPECT_EQ(query.DataIndexOfCell(4, 7), -1);
}

TEST_F(HandMadeQuery, StartsAtTheActiveCellInTheUsersStyle)
{
    excel.Select("C7");
    EXPECT_EQ(CQueryDoc(QUERY_NEW).Layout().TargetText(), "C7");
    // The start cell stays at the top left of the sheet; only the target text follows the active
    // cell.
    EXPECT_EQ(query.Layout().StartCellText(), "A1");
    // The style has to change before the next document is made, whose texts are then expected in
    // row and column numbers: C7 becomes R7C3.
    TellExcel(xlcOptionsGeneral, 2);
    const CQueryDoc inR1C1(QUERY_NEW);
    EXPECT_EQ(inR1C1.Layout().StartCellText(), "R1C1");
    EXPECT_EQ(inR1C1.Layout().TargetText(), "R7C3");
}
