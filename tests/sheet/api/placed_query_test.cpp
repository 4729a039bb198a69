// The macro API on a query of DEMO that it built and placed on Sheet1: across SALES and TIME, down PRODUCT, page
// GEOG, so that B5 is CAMPING in FY96. Without the add-in's registered functions the cells show no values here.
#include "sheet/api/macro_api.h"
#include "sheet/base/excel/calls.h"
#include "support/ole_values.h"
#include "tests/sheet/fixture/query_client.h"

namespace
{

// Turns a counted text, whose first byte is its length, into a string: 5 followed by SALES gives
// "SALES". Without the cast a length above 127 would be negative where char is signed, and become
// a huge size.
std::string Counted(const char* text)
{
    return std::string(text + 1, static_cast<unsigned char>(text[0]));
}

// Each test starts with a query that has been built, run and placed, and with an extra Sheet2 to
// stand on. `settings` holds the defaults that UserPlace compares with, so a test that changes
// Excel's settings itself must store them there first.
class PlacedQuery : public QueryClient
{
protected:
    PlacedQuery()
    {
        id = Counted(VNMCreateQuery());
        EXPECT_TRUE(VNAddMeasure(id.c_str(), "SALES", "DEMO"));
        EXPECT_TRUE(VNCreateCube(id.c_str()));
        EXPECT_TRUE(VNRunQuery(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
        excel.AddSheet("Sheet2");
    }

    // Where the user is: the active sheet, and the active cells of both sheets; and whether the settings that the
    // add-in switches are as they were.
    Names UserPlace()
    {
        // Reading a sheet's active cell means activating that sheet, so the sheet found active is
        // noted first and activated again at the end. Changed settings add an entry to the list,
        // which makes it differ from one taken before.
        const std::string active = excel.ActiveSheet().name;
        Names place{active};
        if (excel.App().settings != settings)
            place.push_back("settings changed");
        for (const char* sheet : {"Sheet1", "Sheet2"})
        {
            excel.Activate(sheet);
            place.push_back(excel.ActiveCell());
        }
        excel.Activate(active);
        return place;
    }

    std::string id;
    spreadsheet::Settings settings;
};

} // namespace

TEST_F(PlacedQuery, TellsItsDimensionsMeasuresAndPlaces)
{
    EXPECT_EQ(id, "VNQUERYDOC");
    // Cells are given by row and column counted from 1, so 5, 2 is B5. Any cell of the query will
    // do to find it, as C6 does in the next check.
    EXPECT_EQ(Counted(VNMGetQueryID(5, 2, "Sheet1")), id);
    EXPECT_EQ(VNGetDimCount(6, 3, "Sheet1"), 4);
    // Edge 0 runs across and holds the measures and TIME, edge 1 runs down with PRODUCT, and edge
    // 2 is the page with GEOG: 2 + 1 + 1 makes the 4 dimensions counted above.
    EXPECT_EQ((std::vector<short>{VNGetDimEdgeCount(5, 2, "Sheet1", 0), VNGetDimEdgeCount(5, 2, "Sheet1", 1),
                                  VNGetDimEdgeCount(5, 2, "Sheet1", 2)}),
              (std::vector<short>{2, 1, 1}));
    EXPECT_EQ(Counted(VNMGetDimensionName(5, 2, "Sheet1", 0, 1)), "TIME");
    EXPECT_EQ(Counted(VNMGetDimensionDesc(5, 2, "Sheet1", 2, 0)), "Geography");
    EXPECT_TRUE(VNIsMeasureDimension(5, 2, "Sheet1", 0, 0));
    EXPECT_FALSE(VNIsMeasureDimension(5, 2, "Sheet1", 1, 0));
    EXPECT_EQ(VNGetDimStatus(5, 2, "Sheet1", 1, 0), 2);
    EXPECT_EQ(VNGetMeasureCount(5, 2, "Sheet1"), 1);
    EXPECT_EQ(Counted(VNMGetMeasureName(5, 2, "Sheet1", 0)), "SALES");
    EXPECT_EQ(Counted(VNMGetMeasureDatabase(5, 2, "Sheet1", 0, FALSE)), "DEMO");
    std::string path = "DEMO";
    session.GetDatabasePath("DEMO", path);
    EXPECT_EQ(Counted(VNMGetMeasureDatabase(5, 2, "Sheet1", 0, TRUE)), path);
    EXPECT_EQ(Counted(VNMGetSelectionScript(5, 2, "Sheet1", 1, 0)), "call VN_SELEVALUATE( 'PRODUCT', NA )");

    // The sheet's name as Excel gives it, before the start cell that has none.
    EXPECT_EQ(Counted(VNMGetQueryStartCell(id.c_str())), "[Book1]Sheet1!A1");
    EXPECT_EQ(VNGetFirstDataCellRow(id.c_str()), 5);
    EXPECT_EQ(VNGetFirstDataCellColumn(id.c_str()), 2);
    EXPECT_EQ(Counted(VNMGetFirstDataCellSheet(id.c_str())), "Sheet1");
    // For an identifier that no query has, the row is 0, which no cell has, and the start cell is
    // an empty text.
    EXPECT_EQ(VNGetFirstDataCellRow("VNQUERYDOC_9"), 0);
    EXPECT_EQ(Counted(VNMGetQueryStartCell("VNQUERYDOC_9")), "");

    // A start cell that names its sheet comes back as it was given.
    ASSERT_TRUE(VNSetStartingCell(id.c_str(), 2, 1, "Sheet2"));
    // The start cell was set with numbers counted from 0: 2 and 1 stand for row 3 and column B.
    EXPECT_EQ(Counted(VNMGetQueryStartCell(id.c_str())), "Sheet2!B3");
}

TEST_F(PlacedQuery, AnswersNothingOutsideItsDimensionsOrArea)
{
    // The first four cases stay on B5 and ask for a dimension that is not there: index 2 on an
    // edge of two, index -1, and the edges 3 and -1. The other four ask for a dimension that
    // exists, but from a place outside the query: row 0, column 257, I9 and A3.
    const struct
    {
        short row, column, edge, index;
    } outside[] = {
        {5, 2, 0, 2}, {5, 2, 1, -1},  {5, 2, 3, 0}, {5, 2, -1, 0},
        {0, 2, 0, 0}, {5, 257, 0, 0}, {9, 9, 0, 0}, {3, 1, 0, 0},
    };
    for (const auto& [row, column, edge, index] : outside)
    {
        EXPECT_EQ(Counted(VNMGetDimensionName(row, column, "Sheet1", edge, index)), "")
            << row << column << edge << index;
        EXPECT_EQ(VNGetDimStatus(row, column, "Sheet1", edge, index), -1) << row << column << edge << index;
        EXPECT_FALSE(VNIsMeasureDimension(row, column, "Sheet1", edge, index));
    }
    // The answers for "nothing" differ by function: -1 for the count of all dimensions, but 0 for
    // the dimensions of an edge and for the measures.
    EXPECT_EQ(VNGetDimCount(9, 9, "Sheet1"), -1);
    EXPECT_EQ(VNGetDimEdgeCount(9, 9, "Sheet1", 0), 0);
    EXPECT_EQ(VNGetMeasureCount(9, 9, "Sheet1"), 0);
    EXPECT_EQ(Counted(VNMGetMeasureName(5, 2, "Sheet1", 1)), "");
    // The page edge has one dimension, so index 1 is past it. The answer must be -1, because 0 is
    // the first page.
    EXPECT_EQ(VNGetPage(5, 2, "Sheet1", 1), -1);
    EXPECT_EQ(Counted(VNMGetQueryID(5, 2, "No Such Sheet")), "");
}

TEST_F(PlacedQuery, NamesTheValueOfADataCellAndNothingForALabel)
{
    // C6 is one column right of FY96 and one row below CAMPING, hence FY97 and SPORTS; EAST comes
    // from the page. A5 and B4 hold labels and name no value.
    EXPECT_EQ(Counted(VNMGetCellQDR(6, 3, "Sheet1")), "SALES(TIME 'FY97' PRODUCT 'SPORTS' GEOG 'EAST' )");
    EXPECT_EQ(Counted(VNMGetCellQDR(5, 1, "Sheet1")), "");
    EXPECT_EQ(Counted(VNMGetCellQDR(4, 2, "Sheet1")), "");
}

TEST_F(PlacedQuery, ChangesItsPageAndRefusesAPageOrMemberItLacks)
{
    EXPECT_EQ(VNGetPage(5, 2, "Sheet1", 0), 0);
    // The last two numbers are the dimension on the page edge and the member in it. Dimension 1
    // does not exist, and members 2 and -1 lie outside GEOG's two, so the page must still be 0
    // afterwards.
    EXPECT_FALSE(VNChangePage(5, 2, "Sheet1", 1, 0));
    EXPECT_FALSE(VNChangePage(5, 2, "Sheet1", 0, 2));
    EXPECT_FALSE(VNChangePage(5, 2, "Sheet1", 0, -1));
    EXPECT_EQ(VNGetPage(5, 2, "Sheet1", 0), 0);

    EXPECT_TRUE(VNChangePage(5, 2, "Sheet1", 0, 1));
    EXPECT_EQ(VNGetPage(5, 2, "Sheet1", 0), 1);
}

TEST_F(PlacedQuery, RunsOnTheNamedSheetAndPutsTheUserBack)
{
    // D9 lies outside the query and differs from C3, so a selection that is moved on either sheet
    // shows. The second Select leaves Sheet2 active, while the calls below name Sheet1.
    excel.Select("Sheet1!D9");
    excel.Select("Sheet2!C3");
    // The add-in reads its formulas in A1 style, whatever the user's style is.
    TellExcel(xlcOptionsGeneral, 2);
    // Taken again after the switch to R1C1; against the defaults UserPlace would report changed
    // settings from the start.
    settings = excel.App().settings;
    ASSERT_TRUE(settings.r1c1);
    const Names before = UserPlace();
    EXPECT_EQ(before, (Names{"Sheet2", "Sheet1!D9", "Sheet2!C3"}));

    // The user's place is compared after each call, whether it answers, refreshes or refuses, so a
    // failure points to the call that moved something.
    EXPECT_EQ(VNGetDimCount(5, 2, "Sheet1"), 4);
    EXPECT_EQ(UserPlace(), before);
    // The scan of changed cells goes through the query's hidden sheets.
    EXPECT_EQ(Counted(VNMGetChangeScript(5, 2, "Sheet1", 0)), "");
    EXPECT_EQ(UserPlace(), before);
    EXPECT_EQ(VNGetFirstDataCellRow(id.c_str()), 5);
    EXPECT_EQ(UserPlace(), before);
    EXPECT_TRUE(VNRefresh(6, 3, "Sheet1"));
    EXPECT_EQ(UserPlace(), before);
    EXPECT_FALSE(VNChangePage(5, 2, "Sheet1", 0, 5));
    EXPECT_EQ(UserPlace(), before);
    // No query there: nothing runs, and nothing moves.
    EXPECT_FALSE(VNRefresh(9, 9, "Sheet1"));
    EXPECT_EQ(UserPlace(), before);
    // Row 0, column 257 and row 16385 each lie just outside a sheet of 16384 rows and 256 columns.
    for (const auto& [row, column] : {std::pair<short, short>{0, 1}, {1, 257}, {16385, 1}})
    {
        EXPECT_FALSE(VNRefresh(row, column, "Sheet1"));
        EXPECT_EQ(UserPlace(), before);
    }
    EXPECT_FALSE(VNRefresh(5, 2, "No Such Sheet"));
    EXPECT_EQ(UserPlace(), before);
}

TEST_F(PlacedQuery, IsDeletedWithoutAQuestion)
{
    // A5 held the label of the first product, so its being empty shows that the cells were cleared
    // along with the query. The second delete finds no query at B5 and answers false.
    EXPECT_TRUE(VNDeleteQuery(5, 2, "Sheet1"));
    EXPECT_EQ(QueryManager()->GetCount(), 0);
    EXPECT_EQ(excel.Content("Sheet1!A5"), "");
    EXPECT_FALSE(VNDeleteQuery(5, 2, "Sheet1"));
}

TEST_F(PlacedQuery, CutsATextForItsCountedTwinOnly)
{
    // The start has 16 characters and each round adds 10, so the loop stops at 306, well past the
    // 255 that one length byte can count.
    std::string script = "LIMIT PRODUCT TO";
    while (script.size() < 300)
        script += " 'CAMPING'";
    ASSERT_TRUE(VNSetScript(id.c_str(), "PRODUCT", script.c_str(), ""));

    // The counted twin keeps the first 255 characters; the BSTR carries its own length and returns
    // the whole script.
    EXPECT_EQ(Counted(VNMGetSelectionScript(5, 2, "Sheet1", 1, 0)), script.substr(0, 255));
    const Bstr whole(VNGetSelectionScript(5, 2, "Sheet1", 1, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.Get()), SysStringByteLen(whole.Get())), script);
}
