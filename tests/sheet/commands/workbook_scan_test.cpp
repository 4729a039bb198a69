// Which query owns a cell of the user's sheet, found through the queries' mirror and image sheets.
#include <gtest/gtest.h>

#include "sheet/commands/workbook_scan.h"
#include "tests/sheet/fixture/placed_query.h"

using spreadsheet::Texts;

namespace
{

class WorkbookScan : public testing::Test
{
protected:
    // A test that provokes refusals on purpose has to clear them before it ends.
    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }

    // A data cell has dimension -1 and its number as member; a label has its dimension and the
    // member's index. Row and column count from the query's start cell, and a miss leaves the
    // numbers at -1 and the kind empty.
    struct Found
    {
        const CQueryDoc* query;
        std::string kind;
        int dimension;
        long member;
        int row;
        int column;

        bool operator==(const Found&) const = default;
    };

    Found At(std::string_view cell)
    {
        excel.Select(cell);
        CellHit hit;
        const CQueryDoc* const query = FindQueryAtCell(hit);
        // The search has to put the selection back on the cell it started from.
        EXPECT_EQ(excel.ActiveCell(), excel.ActiveSheet().name + "!" + std::string(cell));
        return {query, hit.kind, hit.dimension, hit.member, hit.row, hit.column};
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
    // Declared after excel, so it is destroyed first and the singletons go while the spreadsheet
    // still exists.
    PlacedQueries placed;
};

} // namespace

TEST_F(WorkbookScan, TellsDataCellsLabelsAndTheEmptyCornerApart)
{
    // The first query stands at C50, so its mirror formula for C50 is the first to contain "!C5".
    const CQueryDoc& low = placed.Place(excel, "VNQUERYDOC", 49, 2);
    const CQueryDoc& high = placed.Place(excel, "VNQUERYDOC_1", 3, 1);
    const spreadsheet::Settings before = excel.App().settings;
    // D6 is 0-based row 5, column 3. Less the start at row 3, column 1, that is area cell (2, 2),
    // whose image formula carries the number 1 * 3 + 1 = 4. B4 is the corner, where the image has
    // no formula, so it belongs to no query.
    const struct
    {
        const char* cell;
        Found found;
    } cases[] = {
        {"C5", {&high, "vnGetDataCell", -1, 0, 1, 1}}, {"C4", {&high, "vnGetDimLabel", 0, 0, 0, 1}},
        {"D6", {&high, "vnGetDataCell", -1, 4, 2, 2}}, {"B6", {&high, "vnGetDimLabel", 1, 1, 2, 0}},
        {"F52", {&low, "vnGetDataCell", -1, 5, 2, 3}}, {"B4", {nullptr, "", -1, -1, -1, -1}},
        {"H20", {nullptr, "", -1, -1, -1, -1}},
    };
    for (const auto& [cell, found] : cases)
    {
        const Found answer = At(cell);
        EXPECT_EQ(answer.query, found.query) << cell;
        EXPECT_EQ(answer.kind, found.kind) << cell;
        EXPECT_EQ((std::vector{answer.dimension, static_cast<int>(answer.member), answer.row, answer.column}),
                  (std::vector{found.dimension, static_cast<int>(found.member), found.row, found.column}))
            << cell;
    }
    EXPECT_EQ(excel.App().settings, before);
    // The parentheses mark hidden sheets: what the search shows, it hides again.
    EXPECT_EQ(excel.SheetNames(),
              (Texts{"Sheet1", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)", "(VNQUERYDOC_1-2)", "(VNQUERYDOC_1-3)"}));
}

TEST_F(WorkbookScan, PassesOverAQueryWhoseMirrorSheetIsGone)
{
    // Its name stays on the sheet, but its hidden sheets were deleted.
    excel.Select("H1");
    DefineName("VNQUERYDOC");
    const CQueryDoc& query = placed.Place(excel, "VNQUERYDOC_1", 3, 1);
    // Leaves only the refusals of the search itself for the comparison below.
    excel.App().probe.refusals.clear();

    EXPECT_EQ(At("C5").query, &query);
    // Only the showing of the gone mirror failed: it is not hidden again either.
    EXPECT_EQ(excel.App().probe.refusals,
              Texts{"function " + std::to_string(xlcWorkbookUnhide) + ": there is no sheet VNQUERYDOC-2"});
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "(VNQUERYDOC_1-2)", "(VNQUERYDOC_1-3)"}));
    excel.App().probe.refusals.clear();
}

TEST_F(WorkbookScan, FollowsInsertedRowsInR1C1StyleOnASheetWithABlank)
{
    excel.AddSheet("My Sheet");
    excel.Activate("My Sheet");
    const CQueryDoc& query = placed.Place(excel, "VNQUERYDOC", 0, 0);
    // Moves the query from A1 to A3, so C5 is area cell (2, 2) and data cell 4. The mirror's
    // references move along, while the stored start does not.
    excel.InsertRows(1, 2);
    excel.Select("C5");
    // Option 2 switches to R1C1 style, where the text C5 would mean column 5; the cell is selected
    // before that.
    TellExcel(xlcOptionsGeneral, 2);
    const spreadsheet::Settings before = excel.App().settings;

    CellHit hit;
    const Found answer = [&] {
        const CQueryDoc* const found = FindQueryAtCell(hit);
        return Found{found, hit.kind, hit.dimension, hit.member, hit.row, hit.column};
    }();
    EXPECT_EQ(answer.query, &query);
    EXPECT_EQ(answer.kind, "vnGetDataCell");
    EXPECT_EQ(answer.member, 4);
    EXPECT_EQ(excel.App().settings, before);
    EXPECT_EQ(excel.ActiveCell(), "My Sheet!C5");

    // The row is 0-based: row 4 less the two inserted rows is area row 2. The area now covers rows
    // 2 to 4, so row 9 misses it.
    EXPECT_EQ(FindQueryAtRowOrColumn(4, true, hit), &query);
    EXPECT_EQ(hit.row, 2);
    EXPECT_EQ(FindQueryAtRowOrColumn(9, true, hit), nullptr);
}

TEST(WorkbookScanTexts, ReadsControlNamesAndArguments)
{
    spreadsheet::Spreadsheet excel{{.automation = false}};
    // Only the last number is the control's; the one before it belongs to the query name.
    EXPECT_EQ(QueryNameOfControl("VNQUERYDOC_2_3"), "VNQUERYDOC_2");
    EXPECT_EQ(QueryNameOfControl("VNQUERYDOC"), "VNQUERYDOC");
    // Blanks between digits are skipped and the comma ends the number. A text without digits gives
    // 0, which cannot be told from a real 0.
    EXPECT_EQ(ParseArgumentNumber(" 1 2, 34"), 12);
    EXPECT_EQ(ParseArgumentNumber("x"), 0);
}
