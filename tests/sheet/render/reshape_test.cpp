// Label formulas that move on when a data line is deleted, and an area reshaped by whole lines after a drill.
#include <gtest/gtest.h>

#include "sheet/base/excel/sheets.h"
#include "sheet/render/label_formulas.h"
#include "sheet/render/layout_change.h"
#include "tests/sheet/fixture/placed_query.h"

using spreadsheet::Texts;

namespace
{

class PlacedQuery : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }

    // Column A of the user's sheet.
    Texts UserColumn(int rows) const
    {
        Texts cells;
        for (int row = 1; row <= rows; ++row)
            cells.push_back(excel.Shown("A" + std::to_string(row)));
        return cells;
    }

    Texts MirrorColumn(int rows)
    {
        Texts cells;
        for (int row = 1; row <= rows; ++row)
            cells.push_back(excel.Content("VNQUERYDOC-2!A" + std::to_string(row)));
        return cells;
    }

    // A drill of PRODUCT's member 0 (TENTS) to `count` members.
    void DrillProducts(int count)
    {
        const CLayoutChange before(EDGE_DOWN, 1, query, 0, true);
        query.SetMemberCount(1, count);
        const QueryLayout& layout = query.Layout();
        query.Layout().Arrange(query.Edges(), layout.ValueColumns(), layout.MeasureStride(), count,
                               layout.DataColumnsFull());
        EXPECT_TRUE(ReshapeArea(CLayoutChange(before, query), query, before));
        query.Layout().MarkWritten(layout.AreaWidth(), 1 + count);
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
    PlacedQueries placed;
    CQueryDoc& query = placed.Place(excel, "VNQUERYDOC", 0, 0);
};

} // namespace

TEST_F(PlacedQuery, MovesALabelToTheNextPositionOfItsSpan)
{
    // JAN spans the first two data columns.
    HideSheet("VNQUERYDOC-3", false);
    excel.Activate("VNQUERYDOC-3");
    excel.Set("C1", "");
    HideSheet("VNQUERYDOC-3", true);
    excel.Activate("Sheet1");
    const spreadsheet::Settings before = excel.App().settings;

    EXPECT_TRUE(RepairLabelAfterDelete(query, 0, false));
    EXPECT_FALSE(RepairLabelAfterDelete(query, 1, false)); // MAR already starts the next position
    EXPECT_TRUE(RepairLabelAfterDelete(query, 2, false));  // to the cell right of the block
    EXPECT_FALSE(RepairLabelAfterDelete(query, -1, false));
    EXPECT_FALSE(RepairLabelAfterDelete(query, 0, true)); // every product stands alone
    EXPECT_TRUE(RepairLabelAfterDelete(query, 1, true));
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!C1"), "=vnGetDimLabel(0, 0, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!D1"), "=vnGetDimLabel(0, 2, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!E1"), "=vnGetDimLabel(0, 2, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!A3"), "=vnGetDimLabel(1, 1, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!A4"), "=vnGetDimLabel(1, 1, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.App().settings, before);
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)"}));
}

TEST_F(PlacedQuery, GrowsAndShrinksByWholeRowsAroundTheUsersOwn)
{
    excel.Set("A3", "boots");
    DrillProducts(4);
    EXPECT_EQ(UserColumn(5), (Texts{"", "", "", "", "boots"}));
    EXPECT_EQ(MirrorColumn(5), (Texts{"=Sheet1!A1", "=Sheet1!A2", "=Sheet1!A3", "=Sheet1!A4", "=Sheet1!A5"}));

    // A row of the user's own between the two children survives their collapse.
    excel.InsertRows(4);
    excel.Set("A4", "mine");
    DrillProducts(2);
    EXPECT_EQ(UserColumn(4), (Texts{"", "", "mine", "boots"}));
    EXPECT_EQ(MirrorColumn(3), (Texts{"=Sheet1!A1", "=Sheet1!A2", "=Sheet1!A4"}));
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)"}));
}

TEST_F(PlacedQuery, AChangeOfNoMembersLeavesTheSheetsAlone)
{
    const CLayoutChange before(EDGE_DOWN, 1, query, 0, true);
    EXPECT_TRUE(ReshapeArea(CLayoutChange(before, query), query, before));
    EXPECT_FALSE(ReshapeArea(before, query, before));
    EXPECT_FALSE(ReshapeArea(CLayoutChange(EDGE_ACROSS, 0, query, 0, true), query, before));
    EXPECT_EQ(MirrorColumn(4), (Texts{"=Sheet1!A1", "=Sheet1!A2", "=Sheet1!A3", ""}));
}
