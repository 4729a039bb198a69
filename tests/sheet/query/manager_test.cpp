// The list of open queries: lookups, documents read back, and documents whose sheets are gone.
#include "sheet/api/macro_api.h"
#include "tests/sheet/fixture/query_client.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

namespace
{

using spreadsheet::Texts;

// Fixture for tests that need the manager's list but no server. Each test must leave the
// spreadsheet without recorded problems.
class QueryList : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }

    // Gives the document a name but makes no sheet for it; a test that needs the definition sheet
    // adds it itself.
    CQueryDoc& Add(const std::string& name)
    {
        CQueryDoc& query = *manager.GetAt(manager.Add(std::make_unique<CQueryDoc>(QUERY_NEW)));
        query.Sheets().name = name;
        return query;
    }

    Texts Names() const
    {
        Texts names;
        for (const auto& query : manager)
            names.push_back(query->Sheets().name);
        return names;
    }

    // The order of these members matters: the spreadsheet and the add-in's objects are in place
    // before the manager is fetched, and they are destroyed in reverse.
    spreadsheet::Spreadsheet excel{{.automation = false}};
    AddInObjects objects;
    CQueryManager& manager = *QueryManager();
};

} // namespace

TEST_F(QueryList, FindsTheFirstOfTwoNamesakesAndLoadsNothingHalfway)
{
    CQueryDoc& first = Add("VNQUERYDOC");
    Add("VNQUERYDOC");
    EXPECT_EQ(manager.FindOrLoadQuery("VNQUERYDOC"), &first);
    // No definition sheet of that name: nothing is left behind.
    EXPECT_EQ(manager.FindOrLoadQuery("VNQUERYDOC_7"), nullptr);
    EXPECT_EQ(manager.GetCount(), 2);
    // Names are compared with case, so this spelling finds neither of the two queries.
    EXPECT_EQ(manager.FindOrLoadQuery("vnquerydoc"), nullptr);
}

TEST_F(QueryList, NamesNewQueriesApartBeforeAnyIsPlaced)
{
    excel.AddSheet("VNQUERYDOC");
    EXPECT_EQ(manager.CreateQuery(QUERY_NEW, nullptr)->Sheets().name, "VNQUERYDOC_1");
    // No sheet exists yet for VNQUERYDOC_1, so the name has to be avoided because an open query
    // holds it, just as the first was avoided because of a sheet.
    EXPECT_EQ(manager.CreateQuery(QUERY_NEW, nullptr)->Sheets().name, "VNQUERYDOC_2");
    EXPECT_EQ(manager.lastCreatedIndex, 1);
}

TEST_F(QueryList, DropsTheQueriesWhoseDefinitionSheetIsGoneButKeepsTheOneInUse)
{
    excel.AddSheet("VNQUERYDOC");
    Add("VNQUERYDOC");
    Add("VNQUERYDOC_1");
    // This one has no definition sheet either; it survives only because it is passed to
    // PruneQueries as the query in use.
    const CQueryDoc& inUse = Add("VNQUERYDOC_2");
    manager.PruneQueries(&inUse);
    EXPECT_EQ(Names(), (Texts{"VNQUERYDOC", "VNQUERYDOC_2"}));

    // A null query is accepted and removes nothing.
    manager.RemoveQuery(nullptr);
    manager.RemoveQuery(manager.GetAt(0));
    EXPECT_EQ(Names(), Texts{"VNQUERYDOC_2"});
}

TEST_F(QueryList, SumsTheSelectionsOfAllQueriesAndKnowsTheirSheets)
{
    EXPECT_EQ(manager.TotalSelectedCount(), 0);
    CQueryDoc& one = Add("A");
    CQueryDoc& two = Add("B");
    one.Edges().SetDimensionCount(2);
    SetSelectedCount(one, 0, 7);
    SetSelectedCount(one, 1, 3);
    SetSelectedCount(one, 2, 1000); // beyond the query's dimensions
    two.Edges().SetDimensionCount(1);
    SetSelectedCount(two, 0, 5);
    // 7 + 3 from the first query and 5 from the second; the 1000 sits at index 2, outside the two
    // dimensions counted.
    EXPECT_EQ(manager.TotalSelectedCount(), 15);

    one.Layout().MoveToSheet(4);
    EXPECT_TRUE(manager.IsSheetUsed(4));
    EXPECT_FALSE(manager.IsSheetUsed(5));
}

TEST_F(QueryList, DeletesNothingOfAQueryNeverLaidOut)
{
    CQueryDoc& query = Add("VNQUERYDOC");
    excel.AddSheet("VNQUERYDOC");
    excel.Set("Sheet1!A1", "mine");
    // Having nothing to delete is a success. The sheet bearing the query's name and the user's
    // cell both stay.
    EXPECT_TRUE(query.DeleteFromWorkbook(KeepMirror::No));
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "VNQUERYDOC"}));
    EXPECT_EQ(excel.Shown("Sheet1!A1"), "mine");
}

TEST_F(QueryClient, TestsOverlapsWithTheQueriesOfAWorkbookOpenedAgain)
{
    TemporaryDirectory directory;
    BSTR created = VNCreateQuery();
    // The BSTR carries single-byte text, so its length is taken in bytes; it is copied before
    // being freed.
    const std::string id(reinterpret_cast<const char*>(created), SysStringByteLen(created));
    SysFreeString(created);
    ASSERT_TRUE(VNAddMeasure(id.c_str(), "SALES", "DEMO"));
    ASSERT_TRUE(VNCreateCube(id.c_str()));
    ASSERT_TRUE(VNRunQuery(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
    excel.Save(directory.Path("plan.book"));
    // Empties the list, so the saved query can only come back from the workbook.
    QueryManager()->CloseAll();
    excel.Open(directory.Path("plan.book"));
    excel.Activate("Sheet1");

    // Nothing has asked for the placed query (A1:C6) since; a new one must still keep off its cells.
    CQueryManager& manager = *QueryManager();
    CQueryDoc& next = *manager.CreateQuery(QUERY_NEW, nullptr);
    const IDSHEET sheet = AskExcel(xlSheetId, "Sheet1").val.mref.idSheet;
    // Rows and columns count from zero, so A1:C6 is rows 0 to 5 and columns 0 to 2. The asked area
    // shares just C6 with it, and false means a clash; starting at row 6 is free.
    EXPECT_FALSE(manager.CheckOverlap(next, 5, 8, 2, 4, sheet))
        << testing::PrintToString(client.Host().TakeShownErrors());
    // The check itself read the saved query back, making two with the new one; asking again must
    // not load it twice.
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_TRUE(manager.CheckOverlap(next, 6, 8, 0, 4, sheet));
    EXPECT_EQ(manager.GetCount(), 2);
}
