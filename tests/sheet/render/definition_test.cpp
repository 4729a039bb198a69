// The hidden sheets and the definition that a render leaves in the workbook, on documents filled by hand.
#include <gtest/gtest.h>

#include "sheet/api/macro_api.h"
#include "sheet/app/singletons.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_manager.h"
#include "sheet/query/sheet_names.h"
#include "tests/harness/files.h"
#include "tests/sheet/render/hand_made_query.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

// Gives each test a spreadsheet without a server. The singletons are destroyed in the destructor's
// body, which runs before the members are destroyed, so the spreadsheet still exists at that
// point.
class Definition : public testing::Test
{
protected:
    ~Definition() override { DestroySingletons(); }

    // Column E's rows, 1-based as the user counts them.
    std::string CellOfColumnE(int row) const { return "VNQUERYDOC!E" + std::to_string(row + 1); }

    spreadsheet::Spreadsheet excel{{.automation = false}};
};

} // namespace

TEST_F(Definition, NumbersRowsAndColumnsAndReadsBackWhatItWrote)
{
    // Far enough down for a second block of row numbers.
    HandMadeQuery made(excel, "My Sheet", "C300");
    made.query.AddDeletedLabel(Texts{"TIME", "MEASURES"}, Texts{"FEB", "SALES"});
    // The label of 300 characters is longer than a cell can hold, to show what a definition keeps
    // of it.
    SetMembers(made.query, 0, {"Jan", std::string(300, 'x'), "Mar"}, {"JAN", "FEB", "MAR"});
    made.Render();

    // Column A and row 1 number the sheet's rows and columns, one less than their index from 0:
    // A257 has index 256 and holds 255. A256 and A257 stand on either side of the step to the
    // second block, where the numbers must run on.
    for (const auto& [cell, number] : std::vector<std::pair<std::string, double>>{
             {"A1", -1}, {"B1", 0}, {"IV1", 254}, {"A2", 0}, {"A256", 254}, {"A257", 255}, {"A305", 303}})
        EXPECT_EQ(excel.Get("VNQUERYDOC!" + cell), Value(number)) << cell;
    EXPECT_EQ(excel.Rows("VNQUERYDOC!B2:B4"), (Texts{"2.1.0.0  (11)", "VNQUERYDOC", "0"}));
    // H2 holds the save count, which is 1 after a single render.
    EXPECT_EQ(excel.Get("VNQUERYDOC!H2"), Value(1.0));
    EXPECT_EQ(excel.Get(CellOfColumnE(*PageMemberRow(made.query, 3))), Value(0.0));

    // A fresh document with nothing filled in, so that what the checks below find can only have
    // come from the hidden sheet.
    CQueryDoc read(QUERY_READ_BACK);
    ASSERT_TRUE(ReadDefinitionLayout(read, *SheetIdByName("VNQUERYDOC")));
    EXPECT_EQ(read.Edges().DimensionCount(), 4);
    EXPECT_EQ(read.Dimensions()[2].name, "PRODUCT");
    EXPECT_EQ(read.Dimensions()[0].isMeasure, true);
    EXPECT_EQ(read.Dimensions()[1].selectedCount, 3);
    EXPECT_EQ((Texts{read.Edges().AcrossNames(), read.Edges().DownNames(), read.Edges().PageNames()}),
              (Texts{"MEASURES!TIME!", "PRODUCT!", "GEOG!"}));
    EXPECT_EQ((std::vector{read.Edges().AcrossCount(), read.Edges().DownCount(), read.Edges().PageCount()}),
              (std::vector{2, 1, 1}));
    // The 24 cells are 6 columns by 2 rows by 2 regions, where the columns are 3 months by 2
    // measures.
    EXPECT_EQ((std::vector{read.Data().CellCount(), read.Layout().DataColumns(), read.Layout().DataRows()}),
              (std::vector<long>{24, 6, 2}));
    EXPECT_EQ(read.Members()[0].memberLabels[1], std::string(255, 'x')); // a cell holds no more
    EXPECT_EQ(read.Members()[3].memberNames, (Texts{"EAST", "WEST"}));
    EXPECT_EQ(read.Members()[3].pageControl, true);
    EXPECT_EQ(read.Members()[3].pageCellRef, made.query.Members()[3].pageCellRef);
    // One page is 6 columns by 2 rows, so the next region starts 12 cells further on.
    EXPECT_EQ(read.Members()[3].stride, 12);
    EXPECT_EQ(read.Layout().StartCellText(), "My Sheet!C300");
    // C300 is row 299 and column 2 counted from 0. Four rows of page and labels, and one label
    // column, put the first value at 303 and 3.
    EXPECT_EQ((std::vector{read.Layout().StartRef().firstRow, read.Layout().StartRef().firstColumn,
                           read.Layout().FirstDataRow(), read.Layout().FirstDataColumn()}),
              (std::vector{299, 2, 303, 3}));
    ASSERT_EQ(read.DeletedLabels().size(), 1u);
    EXPECT_EQ(read.DeletedLabels()[0].memberNames, (Texts{"FEB", "SALES"}));

    // A cell of the wrong kind ends the reading.
    excel.Set(CellOfColumnE(*PageMemberRow(made.query, 1)), "two");
    // The cell altered is the current page member of dimension 1, where the reader needs a number.
    EXPECT_FALSE(ReadDefinitionLayout(read, *SheetIdByName("VNQUERYDOC")));
    EXPECT_EQ(excel.Problems(), Texts{});
}

// The counts decide how many cells the reader goes through, so it has to reject a huge, negative
// or fractional one, and also a count of 2 where only one record was written.
TEST_F(Definition, RefusesACountThatIsNoWholeNumberOfTheValuesThatFollow)
{
    HandMadeQuery made(excel, "My Sheet", "C3");
    made.query.AddDeletedLabel(Texts{"TIME", "MEASURES"}, Texts{"FEB", "SALES"});
    made.Render();
    const IDSHEET sheet = *SheetIdByName("VNQUERYDOC");

    // G2 counts the deleted-label records, G3 the pairs of the one written; E5 counts the members of TIME, which has 3.
    const struct
    {
        const char* cell;
        double count;
    } cases[] = {
        {"G2", 1e10}, {"G2", -1}, {"G2", 1.5}, {"G2", 2}, {"G3", 2.5}, {"G3", 1e10}, {"E5", 3.5},
    };
    for (const auto& [cell, count] : cases)
    {
        const std::string at = std::string("VNQUERYDOC!") + cell;
        // The cell is put back after its case, so each refusal is due to one altered count and the
        // cases do not depend on their order.
        const Value kept = excel.Get(at);
        excel.Set(at, count);
        CQueryDoc read(QUERY_READ_BACK);
        EXPECT_FALSE(ReadDefinitionLayout(read, sheet)) << cell << " " << count;
        excel.Set(at, kept);
    }

    // With the kept values back, the same sheet reads again, which shows that the refusals came
    // from the altered counts and not from the sheet as written.
    CQueryDoc read(QUERY_READ_BACK);
    ASSERT_TRUE(ReadDefinitionLayout(read, sheet));
    ASSERT_EQ(read.DeletedLabels().size(), 1u);
    EXPECT_EQ(read.DeletedLabels()[0].dimensionNames, (Texts{"TIME", "MEASURES"}));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Definition, WritesEachPageMemberWhereTheDefinitionKeepsIt)
{
    HandMadeQuery made(excel, "My Sheet", "C3");
    made.Render();
    // Every dimension's block stands below the blocks of the dimensions before it, whose lengths differ.
    const std::vector<int> rows{14, 23, 32, 41};
    for (int d = 0; d < 4; ++d)
    {
        EXPECT_EQ(PageMemberRow(made.query, d), rows[d]) << d;
        // There is no second render before the reading below, so choosing a member must itself
        // write it to the definition, at the row that PageMemberRow gives.
        made.query.ChoosePageMember(d, d + 1); // any number will do for reading
    }
    // The query has four dimensions, so index 4 has no row.
    EXPECT_EQ(PageMemberRow(made.query, 4), std::nullopt);

    CQueryDoc read(QUERY_READ_BACK);
    ASSERT_TRUE(ReadDefinitionLayout(read, *SheetIdByName("VNQUERYDOC")));
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(read.Members()[d].currentMember, d + 1) << d;
    // The names beside the page members are unchanged: the writes hit their own cells and not a
    // neighbour.
    EXPECT_EQ(read.Members()[1].memberNames, made.query.Members()[1].memberNames);
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Definition, KeepsLongTextsInPiecesAndTheirLengthAsANumber)
{
    excel.AddSheet("Store");
    const IDSHEET sheet = *SheetIdByName("Store");
    std::string text(600, 'a');
    // The first character of the second piece, since a piece holds 255. A split that is off by one
    // would put the b in the wrong place.
    text[255] = 'b';
    // The 600 characters become pieces of 255, 255 and 90. The length and the three pieces are
    // each followed by a blank cell, which makes 8 rows from row 0 on.
    EXPECT_EQ(WriteLongText(sheet, 1, 0, text), 8);
    EXPECT_EQ(excel.Rows("Store!B1:B8"),
              (Texts{"600", "", std::string(255, 'a'), "", 'b' + std::string(254, 'a'), "", std::string(90, 'a'), ""}));
    EXPECT_EQ(ReadLongText(sheet, 1, 0), text);

    // Longer than a 16-bit length could say.
    const std::string longer(40000, 'c');
    WriteLongText(sheet, 2, 0, longer);
    EXPECT_EQ(ReadLongText(sheet, 2, 0), longer);

    // B5 holds the second piece. With a number in its place the whole text is refused, not
    // returned with a gap.
    excel.Set("Store!B5", 7);
    EXPECT_EQ(ReadLongText(sheet, 1, 0), std::nullopt);
    // A length is a whole number of characters.
    excel.Set("Store!C1", 40000.5);
    EXPECT_EQ(ReadLongText(sheet, 2, 0), std::nullopt);
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Definition, NamesQueriesAfterTheSheetsAndTheQueriesThatAreNotPlacedYet)
{
    // The fixture only destroys the singletons; this test needs the query manager, so it creates
    // them itself.
    CreateSingletons();
    excel.AddSheet("VNQUERYDOC");
    excel.AddSheet("VNQUERYDOC_1");
    CQueryManager& manager = *QueryManager();
    EXPECT_EQ(manager.CreateQuery(QUERY_NEW, nullptr)->Sheets().name, "VNQUERYDOC_2");
    // The query named VNQUERYDOC_2 has no sheet yet, but its name is already taken, so the next
    // one gets 3.
    EXPECT_EQ(manager.CreateQuery(QUERY_NEW, nullptr)->Sheets().name, "VNQUERYDOC_3");
    EXPECT_EQ(manager.CreateQuery(QUERY_READ_BACK, "Given")->Sheets().name, "Given");
    // The macro function returns a counted string: a length byte, then the characters. The query
    // named Given used up no number, so this is 4.
    EXPECT_EQ(std::string_view(VNMCreateQuery() + 1, 12), "VNQUERYDOC_4");
    // This is a second call and so creates another query, whose name is also 12 characters long.
    EXPECT_EQ(*VNMCreateQuery(), 12);
}

TEST_F(Definition, TellsAnEditedDefinitionAndFindsItsSheetsAfterReopening)
{
    TemporaryDirectory directory;
    {
        HandMadeQuery made(excel, "My Sheet", "C3");
        made.Render();
        // Records the save count of the render as the one this document has read. A different
        // number in H2 then means that the definition was changed since.
        made.query.Definition().Loaded(made.query.Definition().SaveCount());
        EXPECT_TRUE(made.query.IsDefinitionCurrent());
        excel.Set("VNQUERYDOC!H2", 5);
        EXPECT_FALSE(made.query.IsDefinitionCurrent());
        excel.Save(directory.Path("plan.book"));
    }
    // The block above has already ended the hand-made query, and this drops the add-in's state, so
    // the reopened workbook is the only source of what follows.
    DestroySingletons();
    excel.Open(directory.Path("plan.book"));
    excel.Activate("Sheet1");

    // A query read back from a workbook lives on the sheet its mirror names, whichever sheet is active.
    CQueryDoc query(QUERY_READ_BACK);
    // The name is all that the document is given; RelinkSheetIds has to find the sheet ids from
    // it.
    query.Sheets().name = "VNQUERYDOC";
    query.RelinkSheetIds();
    EXPECT_EQ(query.Layout().StartRef().sheetId, SheetIdByName("My Sheet"));
    EXPECT_EQ(query.Sheets().mirrorId, SheetIdByName("VNQUERYDOC-2"));
    EXPECT_EQ(query.Sheets().imageId, SheetIdByName("VNQUERYDOC-3"));
    EXPECT_NE(query.Sheets().imageId, NO_SHEET);
    EXPECT_EQ(excel.Problems(), Texts{});
}

// Sheet and cell are parsed independently: a lost or relative cell still leaves the sheet name,
// and a bare D5 leaves the cell without a sheet. Cells count from 0, so AB12 is row 11 and column
// 27.
TEST(MirrorFormula, NamesTheUsersSheetAndCellOrWhatIsLeftOfThem)
{
    const struct
    {
        const char* formula;
        std::optional<std::string> sheet;
        std::optional<CellPosition> cell;
    } cases[] = {
        {"=Sheet1!D5", "Sheet1", CellPosition{4, 3}},
        {"='My Sheet'!AB12", "My Sheet", CellPosition{11, 27}},
        {"='It''s'!B2", "It's", CellPosition{1, 1}},
        {"=[Book1]Sheet1!A1", "Sheet1", CellPosition{0, 0}},
        {"=Sheet1!R3C4", "Sheet1", CellPosition{2, 3}},
        {"='Go!'!D5", "Go!", CellPosition{4, 3}},
        {"=Sheet1!R[2]C[3]", "Sheet1", {}},
        {"=Sheet1!#REF!", "Sheet1", {}},
        {"='Go!'!#REF!", "Go!", {}},
        {"D5", {}, CellPosition{4, 3}},
        {"", {}, {}},
    };
    for (const auto& [formula, sheet, cell] : cases)
    {
        const MirrorReference named = ParseMirrorFormula(formula, FormulaLetters{});
        EXPECT_EQ(named.sheetName, sheet) << formula;
        EXPECT_EQ(named.cell, cell) << formula;
    }
    // The letters for row and column depend on Excel's language, so they are passed in: Z3S4 with
    // Z for rows and S for columns is the same cell as R3C4.
    EXPECT_EQ(ParseMirrorFormula("=Sheet1!Z3S4", {'Z', 'S'}).cell, (CellPosition{2, 3}));
}
