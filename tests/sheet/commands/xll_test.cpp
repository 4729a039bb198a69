// The commands through VNSHEET.XLL as Excel loads it, with every library below it and the server with DEMO: drill,
// write, commit and roll back on a query of SALES. The figures are those of the database file.
#include <gtest/gtest.h>

#include "tests/harness/dialogs.h"
#include "tests/sheet/api/installed_add_in.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

// The area A3:C6 as first placed, one text per row with the cells joined by bars. The tests
// compare later states with these figures.
const Texts PLACED = {"|Sales|", "|Year 1996|Year 1997", "Camping equipment|294932.50|57524.50",
                      "Sporting goods|168212.00|30926.00"};

class Tour : public testing::Test
{
protected:
    Tour()
    {
        addIn.AttachDemo();
        EXPECT_EQ(excel.Run("VNRunQuery", addIn.CreateSalesQuery()), Value(true));
        EXPECT_EQ(excel.Rows("A3:C6"), PLACED);
    }

    // A command run on a cell, which leaves Excel as it found it.
    Value RunOn(const char* cell, const char* command)
    {
        excel.Select(cell);
        // Taken after the selection, so only what the command itself changes can make the
        // comparison fail.
        const spreadsheet::Settings before = excel.App().settings;
        const Value result = excel.Run(command);
        EXPECT_EQ(excel.App().settings, before) << command;
        EXPECT_EQ(excel.Problems(), Texts{}) << command;
        return result;
    }

    InstalledAddIn addIn;
    // Refers into addIn and is initialised from it, so it must stay declared after it.
    spreadsheet::Spreadsheet& excel = addIn.Excel();
};

} // namespace

TEST_F(Tour, DrillsWritesCommitsAndRollsBack)
{
    EXPECT_EQ(RunOn("A5", "fDrill"), Value(true));
    // The three children add up to their parent: 131850 + 133560 + 29522.50 = 294932.50. Sporting
    // goods moves from row 6 to row 9.
    EXPECT_EQ(excel.Rows("A5:C9"),
              (Texts{"Camping equipment|294932.50|57524.50", "Tents|131850.00|25420.00", "Canoes|133560.00|25500.00",
                     "Children's backpacks|29522.50|6604.50", "Sporting goods|168212.00|30926.00"}));
    // A second drill on the same label takes the children out again, and row 7 is left empty.
    EXPECT_EQ(RunOn("A5", "fDrill"), Value(true));
    EXPECT_EQ(excel.Rows("A3:C7"), (Texts{PLACED[0], PLACED[1], PLACED[2], PLACED[3], "||"}));

    excel.Set("B5", 300000);
    EXPECT_EQ(RunOn("B5", "fUpdate"), Value(true));
    EXPECT_EQ(RunOn("B5", "fCommit"), Value(true));
    // The prefix is 30 characters long and ends after the first figure; the rest of the line is
    // not compared.
    EXPECT_EQ(addIn.DemoLine("  row 'CAMPING' 'EAST' ").substr(0, 30), "  row 'CAMPING' 'EAST' 300000 ");

    excel.Set("C6", 1);
    EXPECT_EQ(RunOn("C6", "fUpdate"), Value(true));
    EXPECT_EQ(excel.Shown("C6"), "1.00");
    EXPECT_EQ(RunOn("C6", "fRollback"), Value(true));
    // The rollback brings back 30926.00 in C6, but B5 keeps 300000.00 because that write was
    // committed before.
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"300000.00|57524.50", "168212.00|30926.00"}));
    // H9 lies outside the query, so there is nothing to refresh.
    EXPECT_EQ(RunOn("H9", "fRefreshData"), Value(false));
}

TEST_F(Tour, AWriteThatTheServerRefusesLeavesTheTypedValues)
{
    EXPECT_EQ(excel.CallExport("VNSetCustomWriteCommand", "AC", "HOOK_REFUSE"), Value(true));
    excel.Set("B6", 5);
    DialogScript dialogs;
    // Scripted before the command runs, since the message comes up during the call.
    dialogs.Answer(IDOK);
    EXPECT_EQ(RunOn("B6", "fUpdate"), Value(false));
    EXPECT_EQ(dialogs.ShownTexts(), Texts{"The books are closed."});
    // The refused value stays on the sheet, formatted, so the user can correct it or send it
    // again.
    EXPECT_EQ(excel.Shown("B6"), "5.00");
    EXPECT_EQ(RunOn("B6", "fCommit"), Value(false)); // a custom write command commits itself
}

TEST_F(Tour, ADoubleClickDrillsALabelAndTheMenuRefreshes)
{
    const spreadsheet::Settings before = excel.App().settings;
    EXPECT_EQ(excel.DoubleClick("A6"), Value(true));
    EXPECT_EQ(excel.Rows("A6:A7"), (Texts{"Sporting goods", "Racquets"}));
    EXPECT_EQ(excel.App().settings, before);
    // The children were inserted below row 6, so C6 is still the 1997 figure of Sporting goods.
    // The refresh replaces the typed 2 with the server's value.
    excel.Set("C6", 2);
    excel.Select("C6");
    DialogScript dialogs;
    dialogs.Answer(IDYES);
    // The ampersands mark the access keys and are part of the menu texts.
    EXPECT_EQ(excel.ChooseMenuItem("V&antrel", "R&efresh"), Value(true));
    EXPECT_EQ(excel.Shown("C6"), "30926.00");
    EXPECT_EQ(excel.App().settings, before);
}
