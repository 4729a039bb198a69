// The first query on a sheet through VNSHEET.XLL as Excel loads it, with every library below it and the server with
// DEMO. The figures are those of the database file.
#include <gtest/gtest.h>

#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"
#include "tests/sheet/api/installed_add_in.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

class Placing : public testing::Test
{
protected:
    Placing() { addIn.AttachDemo(); }

    // Connected again, with DEMO attached, once the add-in is reopened.
    void Reopen()
    {
        addIn.Open();
        addIn.AttachDemo();
    }

    InstalledAddIn addIn{InstalledAddIn::Opening::Now, {}};
    spreadsheet::Spreadsheet& excel = addIn.Excel();
};

} // namespace

TEST_F(Placing, PutsAQueryOnASheetAndKeepsItAcrossAReopening)
{
    const std::string id = addIn.CreateSalesQuery();
    EXPECT_EQ(id, "VNQUERYDOC");
    const spreadsheet::Settings before = excel.App().settings;
    ASSERT_EQ(excel.Run("VNRunQuery", id), Value(true));
    EXPECT_EQ(excel.App().settings, before);
    EXPECT_EQ(excel.Rows("A3:C6"), (Texts{"|Sales|", "|Year 1996|Year 1997", "Camping equipment|294932.50|57524.50",
                                          "Sporting goods|168212.00|30926.00"}));
    EXPECT_EQ(excel.SheetNames(), (Texts{"(VNQUERYDOC)", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)", "Sheet1"}));

    EXPECT_EQ(excel.Pick("VNQUERYDOC_3", "Western region"), Value(true));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(excel.CallExport("VNSetDimensionEdge", "ACCIIA", id, "PRODUCT", 0, 1, true), Value(true));
    // Laid out anew, on the first page.
    ASSERT_EQ(excel.Run("VNRunQuery", id), Value(true));
    EXPECT_EQ(excel.Rows("A3:C6"), (Texts{"|Sales|", "|Camping equipment|Sporting goods",
                                          "Year 1996|294932.50|168212.00", "Year 1997|57524.50|30926.00"}));
    EXPECT_EQ(excel.Problems(), Texts{});

    // Everything closed and started again: the query is read back from its sheets when a command needs it.
    excel.Save(addIn.FilePath("plan.book"));
    excel.CloseAddIn();
    excel.Open(addIn.FilePath("plan.book"));
    excel.Set("B5", 1);
    Reopen();
    DialogScript dialogs;
    dialogs.Answer(IDYES);
    EXPECT_EQ(excel.Run("VNRefresh", 5, 2, "Sheet1"), Value(true));
    EXPECT_EQ(excel.Rows("A5:C6"), (Texts{"Year 1996|294932.50|168212.00", "Year 1997|57524.50|30926.00"}));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Placing, PlacesAQueryOnASheetWithABlankInItsNameInR1C1Style)
{
    excel.AddSheet("My Sheet");
    excel.Activate("Sheet1");
    excel.App().settings.r1c1 = true;
    const std::string id = addIn.CreateSalesQuery();
    ASSERT_EQ(excel.Run("VNSetStartingCell", id, 2, 1, "My Sheet"), Value(true));
    ASSERT_EQ(excel.Run("VNRunQuery", id), Value(true));
    EXPECT_TRUE(excel.App().settings.r1c1);
    EXPECT_EQ(excel.Rows("My Sheet!B7:D8"),
              (Texts{"Camping equipment|294932.50|57524.50", "Sporting goods|168212.00|30926.00"}));
    excel.Show();
    SaveWindowPicture(excel.WindowHandle(), "sheet_query_my_sheet");
    EXPECT_EQ(excel.Problems(), Texts{});
}
