// The macro API through VNSHEET.XLL, on a query of DEMO placed on Sheet1 as a macro would place it: across SALES and
// TIME, down PRODUCT, page GEOG. B5 is CAMPING in FY96; the figures are those of the database file.
#include <gtest/gtest.h>

#include "standins/vnwire/testing.h"
#include "tests/harness/dialogs.h"
#include "tests/sheet/api/installed_add_in.h"

namespace
{
using spreadsheet::Texts;
using spreadsheet::Value;

class ThroughTheAddIn : public testing::Test
{
protected:
    // Saves the workbook as `book`, closes the add-in and opens both again, connected.
    void SaveAndReopen(const std::string& book)
    {
        // The workbook is saved while the add-in is still open, and the add-in is back before the
        // workbook is loaded. Closing it ends the connection, hence the new one at the end.
        excel.Save(book);
        excel.CloseAddIn();
        addIn.Open();
        excel.Open(book);
        EXPECT_EQ(excel.Run("MakeConnection", false), Value(true));
    }

    // Order matters here: excel refers into addIn, and id comes from the query that addIn places,
    // so both need it built first.
    InstalledAddIn addIn;
    spreadsheet::Spreadsheet& excel = addIn.Excel();
    const std::string id = addIn.PlaceSalesQuery();
};

} // namespace

TEST_F(ThroughTheAddIn, GivesTheWriteTextOfEachChangedCell)
{
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    EXPECT_EQ(excel.Run("VNMGetChangeScript", 5, 2, "Sheet1", 0), Value(""));
    // Edited in the opposite order to the one expected below: scripts are numbered by the cell's
    // place in the area, so B5 is 0 and C6 is 1. Number 2 is past the last change and gives an
    // empty text.
    excel.Set("C6", 12.5);
    excel.Set("B5", 7);
    const Value expected[] = {"SALES(TIME 'FY96' PRODUCT 'CAMPING' GEOG 'EAST' )=7",
                              "SALES(TIME 'FY97' PRODUCT 'SPORTS' GEOG 'EAST' )=12.5", ""};
    for (short n = 0; n < 3; ++n)
        EXPECT_EQ(excel.Run("VNMGetChangeScript", 5, 2, "Sheet1", n), expected[n]) << n;
    // The arguments are row, then column: 6, 3 is C6.
    EXPECT_EQ(excel.Run("VNMGetCellQDR", 6, 3, "Sheet1"), Value("SALES(TIME 'FY97' PRODUCT 'SPORTS' GEOG 'EAST' )"));
}

TEST_F(ThroughTheAddIn, NamesAMemberWithAnApostropheAsTheServerReadsIt)
{
    // Drilling on the label in A5 opens CAMPING and puts its members below it, which is how a new
    // label comes to stand in A8.
    EXPECT_EQ(excel.Run("VNDrill", 5, 1, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Shown("A8"), "Children's backpacks");
    // The script uses the member's name, not the label shown, and puts a backslash before the
    // apostrophe, which would otherwise end the quoted name.
    EXPECT_EQ(excel.Run("VNMGetCellQDR", 8, 2, "Sheet1"),
              Value("SALES(TIME 'FY96' PRODUCT 'KID\\'S PACKS' GEOG 'EAST' )"));
    excel.Set("B8", 29000);
    EXPECT_EQ(excel.Run("VNMGetChangeScript", 5, 2, "Sheet1", 0),
              Value("SALES(TIME 'FY96' PRODUCT 'KID\\'S PACKS' GEOG 'EAST' )=29000"));
}

TEST_F(ThroughTheAddIn, WritesAndRollsBackFromAnyCellOfTheArea)
{
    excel.Set("B5", 7);
    // Names C6 although B5 was changed: any cell of the area stands for the query, and all its
    // changes are written.
    EXPECT_EQ(excel.Run("VNWrite", 6, 3, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Shown("B5"), "7.00");
    // Row 4 is a heading of the query and serves as well, whereas row 9, column 9 below lies
    // outside it.
    EXPECT_EQ(excel.Run("VNRollback", 4, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Shown("B5"), "294932.50");
    EXPECT_EQ(excel.Run("VNCommit", 9, 9, "Sheet1"), Value(false));
    // Nothing was committed, so the database still has the old figure. The 32 characters end with
    // the blank after it, so a longer number would not match.
    EXPECT_EQ(addIn.DemoLine("  row 'CAMPING' 'EAST' ").substr(0, 32), "  row 'CAMPING' 'EAST' 294932.5 ");
}

TEST_F(ThroughTheAddIn, ShowsAnotherPageAndKeepsItsPlaceWhenRefused)
{
    excel.Select("D9");
    // GEOG has no page 2 here. The refusal must leave the selected cell alone, as must the change
    // to page 1 that follows.
    EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 2), Value(false));
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!D9");
    EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 1), Value(true));
    EXPECT_EQ(excel.Run("VNGetPage", 5, 2, "Sheet1", 0), Value(1.0));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!D9");
}

TEST_F(ThroughTheAddIn, RefusesToDetachADatabaseThatAQueryUses)
{
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_EQ(excel.Run("VNDatabaseDetach", "DEMO"), Value(false));
    ASSERT_EQ(dialogs.ShownTexts().size(), 1u);
    EXPECT_EQ(dialogs.ShownTexts()[0],
              "The database DEMO is in use by an open query.  You must delete the query before "
              "detaching the database.");

    // Once the query is gone nothing uses DEMO, and the same call succeeds.
    EXPECT_EQ(excel.Run("VNDeleteQuery", 5, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Run("VNDatabaseDetach", "DEMO"), Value(true));
    EXPECT_EQ(excel.CallExport("VNDisconnect", "A"), Value(true));
}

TEST_F(ThroughTheAddIn, OpensNoWizardForAStepOrQueryItLacks)
{
    // First a step that an existing query lacks, then a step of a query that does not exist.
    EXPECT_EQ(excel.Run("VNStartWizard", id, 3), Value(false));
    EXPECT_EQ(excel.Run("VNStartWizard", "VNQUERYDOC_9", 0), Value(false));
}

TEST_F(ThroughTheAddIn, ShowsAnotherPageOfAWorkbookOpenedAgain)
{
    const TemporaryDirectory folder;
    const std::string book = folder.Path("sales.book");
    // The page shown is kept with the query's definition.
    EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 1), Value(true));
    SaveAndReopen(book);
    EXPECT_EQ(excel.Run("VNGetPage", 5, 2, "Sheet1", 0), Value(1.0));
    // Going back to page 0 shows that the reopened query can still fetch figures and not merely
    // repeat the saved ones.
    EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 0), Value(true));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 1), Value(true));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(excel.Run("VNGetPage", 5, 2, "Sheet1", 0), Value(1.0));
}

TEST_F(ThroughTheAddIn, ReadsAQueryBackByItsNameAndLeavesTheUserWhereSheWas)
{
    const TemporaryDirectory folder;
    const std::string book = folder.Path("sales.book");
    excel.AddSheet("Sheet2");
    SaveAndReopen(book);
    excel.Select("Sheet1!D9");
    // Leaves the user on a sheet other than the query's, so reading the query must disturb neither
    // the active sheet nor the selection on Sheet1.
    excel.Select("Sheet2!C3");
    EXPECT_EQ(excel.Run("VNGetFirstDataCellRow", id), Value(5.0));
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet2");
    EXPECT_EQ(excel.ActiveCell(), "Sheet2!C3");
    excel.Activate("Sheet1");
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!D9");
}

TEST_F(ThroughTheAddIn, ConnectsAgainAfterTheConnectionIsLostAndGoesOnWorking)
{
    DialogScript dialogs;
    // Presses OK on every dialog, however many the loss brings up; the count taken below then
    // shows that none follows.
    dialogs.Otherwise([](const OpenDialog& dialog) { dialog.Click(IDOK); });
    NL_TestDropConnections();
    EXPECT_EQ(excel.Run("VNRefresh", 5, 2, "Sheet1"), Value(false));
    ASSERT_FALSE(dialogs.ShownTexts().empty());
    EXPECT_EQ(dialogs.ShownTexts()[0], "The connection to the server has been lost. Connect again to go on.");
    const size_t shown = dialogs.ShownTexts().size();

    // A new link, on which nothing of the old one is asked: no question whether to keep the changes to DEMO.
    EXPECT_EQ(excel.Run("MakeConnection", false), Value(true));
    // Databases belong to the connection, so DEMO has to be attached again before the old query
    // can refresh.
    EXPECT_EQ(excel.Run("VNDatabaseAttach", "DEMO"), Value(true));
    EXPECT_EQ(excel.Run("VNRefresh", 5, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    excel.Set("B5", 7);
    EXPECT_EQ(excel.Run("VNWrite", 5, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Run("VNRollback", 5, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Shown("B5"), "294932.50");
    excel.AddSheet("Sheet2");
    excel.Activate("Sheet2");
    // The query is placed on the active sheet, so Sheet2 is made active first.
    EXPECT_EQ(excel.Run("VNRunQuery", addIn.CreateSalesQuery()), Value(true));
    EXPECT_EQ(excel.Rows("Sheet2!B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    EXPECT_EQ(dialogs.ShownTexts().size(), shown);
}
