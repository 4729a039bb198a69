// The checks before a query is placed, each with its message, on documents filled by hand.
#include <gtest/gtest.h>

#include "sheet/app/singletons.h"
#include "sheet/query/sheet_names.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/sheet/render/hand_made_query.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

using spreadsheet::Texts;

namespace
{

// Runs the checks a query document goes through before it is placed, and compares the message box
// text with the expected one. A test fills documents with made-up counts or start cells, then
// passes the check as a lambda to MessageOf, which scripts the dialog, runs the check and reduces
// the outcome to one string. The tables pair an input with its message, an empty message meaning
// that the check must pass. The documents share the fixture's spreadsheet, so queries placed or
// filled earlier in a test count in later checks.
class Validation : public testing::Test
{
protected:
    // The body runs before the members are destroyed, so the singletons go while the spreadsheet
    // and the language library still exist.
    ~Validation() override { DestroySingletons(); }

    // What the check showed, when it was to fail; "" when it passed.
    template <class Check>
    static std::string MessageOf(Check check, bool fails = true)
    {
        // OK is queued only when a failure is expected. A wrong outcome comes back as "passed" or
        // "failed", which equals none of the expected texts, so a check that passes when it should
        // fail shows up in the caller's comparison.
        DialogScript dialogs;
        if (fails)
            dialogs.Answer(IDOK);
        const bool passed = check();
        const Texts shown = dialogs.ShownTexts();
        if (passed == fails)
            return passed ? "passed" : "failed";
        return shown.empty() ? "" : shown.front();
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
    // Built from excel, so it has to be declared after it.
    TestLanguageLibrary language{excel};
};

// The checks read the counts alone.
void PlaceCounts(QueryEdges& edges, int across, int down, int page, int dimensions)
{
    // The total is given apart from the placed names, so a case can leave dimensions unplaced: {1,
    // 1, 0, 3} places two of three.
    edges.Reset(dimensions);
    for (const auto& [edge, count] : {std::pair{EDGE_ACROSS, across}, {EDGE_DOWN, down}, {EDGE_PAGE, page}})
        for (int n = 0; n < count; ++n)
            edges.Place(edge, "D");
}

} // namespace

TEST_F(Validation, NeedsDimensionsOnEveryEdgeWithinTheLimits)
{
    HandMadeQuery made(excel);
    CQueryDoc& query = made.query;
    const struct
    {
        int across, down, page, dimensions;
        const char* message;
    } cases[] = {
        {3, 3, 6, 12, ""},
        {3, 3, 7, 13, "You must have between 0 and 6 dimensions placed on the Page edge."},
        {0, 2, 1, 3, "You must have between 1 and 3 dimensions placed on the Across edge."},
        {4, 1, 0, 5, "You must have between 1 and 3 dimensions placed on the Across edge."},
        {1, 4, 0, 5, "You must have between 1 and 3 dimensions placed on the Down edge."},
        {1, 1, 0, 3,
         "Not all dimensions have been placed on an edge.  All edges must be positioned before proceeding."},
    };
    for (const auto& [across, down, page, dimensions, message] : cases)
    {
        PlaceCounts(query.Edges(), across, down, page, dimensions);
        EXPECT_EQ(MessageOf([&] { return query.CheckEdgePlacement(); }, *message != 0), message)
            << across << down << page;
    }

    // Two names are placed while the total is 0, and further down nine while it is 13, so the
    // messages expected here follow from the total and not from the placed names.
    PlaceCounts(query.Edges(), 1, 1, 0, 0);
    EXPECT_TRUE(MessageOf([&] { return query.CheckDimensionCount(); }).starts_with("You need to choose at least one"));
    PlaceCounts(query.Edges(), 1, 1, 7, 13);
    EXPECT_TRUE(MessageOf([&] { return query.CheckDimensionCount(); }).starts_with("The total number of dimensions"));
    PlaceCounts(query.Edges(), 1, 1, 1, 4);
    EXPECT_EQ(MessageOf([&] { return query.CheckNoEmptyDimension(); }, false), "");
    // Emptying a single dimension is enough to turn the check that just passed into a failure.
    SetSelectedCount(query, 2, 0);
    EXPECT_EQ(MessageOf([&] { return query.CheckNoEmptyDimension(); }),
              "A measure has been chosen that has a dimension with no dimension values.  Please choose another "
              "measure.");
}

TEST_F(Validation, NeedsAStartCellWithRoomThatTouchesNoOtherQuery)
{
    HandMadeQuery placed(excel);
    placed.Render();
    excel.AddSheet("Sheet2");
    excel.Activate("Sheet1");
    HandMadeQuery made(excel, "Sheet1", "K20");
    CQueryDoc& query = made.query;
    // A refused start cell must leave the old start, its text and the cells of the placed query as
    // they were.
    const SheetRange before = query.Layout().StartRef();
    const std::string startText = query.Layout().StartCellText();
    const Texts cells = excel.Rows("C3:I8");

    // The area is 7 columns wide and 6 rows high; the placed query covers C3:I8.
    const struct
    {
        // The sheet ends at column IV (256) and row 16384. IQ is column 251, so seven columns
        // would reach 257; six rows from 16380 would reach 16385. A1 lies outside the placed
        // query, but its area A1:G6 runs into C3:I8.
        const char* text;
        const char* message;
    } cases[] = {
        {"", "You need to specify a starting location before you can finish a query."},
        {"$A$1", "Cell reference is invalid.  Please reenter."},
        {"Nowhere!A1", "Cell reference is invalid.  Please reenter."},
        {"IQ1", "There is not enough room at this reference to display the query."},
        {"A16380", "There is not enough room at this reference to display the query."},
        {"E5", "Placing this query at E5 will overlap existing queries.  Please reenter the starting cell."},
        {"A1", "Placing this query at A1 will overlap existing queries.  Please reenter the starting cell."},
    };
    for (const auto& [text, message] : cases)
    {
        EXPECT_EQ(MessageOf([&query, start = text] { return query.SetStartCell(start); }), message) << text;
        EXPECT_EQ(query.Layout().StartRef().firstRow, before.firstRow) << text;
        EXPECT_EQ(query.Layout().StartCellText(), startText) << text;
    }
    EXPECT_EQ(excel.Rows("C3:I8"), cells);

    for (const char* text : {"IP1", "A16379", "J3", "C9", "Sheet2!C3"})
        EXPECT_EQ(MessageOf([&] { return query.SetStartCell(text); }, false), "") << text;
    EXPECT_EQ(query.Layout().StartRef().sheetId, SheetIdByName("Sheet2"));
    EXPECT_EQ((std::vector{query.Layout().StartRef().firstRow, query.Layout().StartRef().firstColumn}),
              (std::vector{2, 2}));
    EXPECT_EQ(query.Layout().TargetText(), "Sheet2!C3");
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Validation, KeepsTheSelectionsOfAllQueriesWithinTheBudget)
{
    HandMadeQuery first(excel), second(excel);
    // 9 selected values each; the budget is 2500 over both.
    SetSelectedCount(first.query, 1, first.query.Dimensions()[1].selectedCount + 2482);
    // The first query now has 9 + 2482 = 2491 values and the second 9, exactly 2500. One more in
    // the first query makes the check on the second fail.
    EXPECT_EQ(MessageOf([&] { return second.query.CheckSelectionTotal(); }, false), "");
    SetSelectedCount(first.query, 1, first.query.Dimensions()[1].selectedCount + 1);
    EXPECT_EQ(MessageOf([&] { return second.query.CheckSelectionTotal(); }),
              "The selection is too large.  The total of all dimension selections cannot be more than 2500.  Please "
              "limit your selections or delete queries to free up memory.");
}
