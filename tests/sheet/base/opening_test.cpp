#include <gtest/gtest.h>

#include "standins/spreadsheet/spreadsheet.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

// The add-in is installed in a directory with a dot in its name.
class Opening : public testing::Test
{
protected:
    // BARE.XLL is installed under the name VNSHEET.XLL, and the language library takes the same
    // stem with "L.enu" after it. A stem cut at the first dot of the path could end at "V2" and
    // miss the library.
    std::string Install(bool withLanguage) const
    {
        const std::string stem = directory.Path("V2.1\\VNSHEET");
        WriteWholeFile(stem + ".XLL", ReadWholeFile(BinaryPath("BARE.XLL")));
        if (withLanguage)
            WriteWholeFile(stem + "L.enu", ReadWholeFile(BinaryPath("VNSHEETL.enu")));
        return stem + ".XLL";
    }

    // For a null menu GetMenuItemCount answers -1, so the loop does not run and the list is empty.
    // Separators count as items, with an empty text.
    static Texts Items(HMENU menu)
    {
        Texts items;
        for (int position = 0; position < GetMenuItemCount(menu); ++position)
        {
            char text[100] = "";
            GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return items;
    }

    static Texts MenuOf(const spreadsheet::Spreadsheet& excel, const std::string& title)
    {
        const HMENU bar = GetMenu(excel.WindowHandle());
        const Texts titles = Items(bar);
        // A title that is not found gives the position after the last one, where GetSubMenu
        // answers null. An empty list therefore means that the menu is not there.
        return Items(GetSubMenu(bar, static_cast<int>(std::ranges::find(titles, title) - titles.begin())));
    }

    TemporaryDirectory directory;
};

} // namespace

TEST_F(Opening, AddsItsMenusOnceAndTakesOnlyThoseAway)
{
    spreadsheet::Spreadsheet excel;
    // Noted before the add-in opens, so that its three additions can be counted and their removal
    // compared item by item.
    const Texts help = MenuOf(excel, "&Help");
    excel.OpenAddIn(Install(true));
    EXPECT_EQ(MenuOf(excel, "V&antrel").size(), 21u);
    EXPECT_EQ(MenuOf(excel, "V&antrel").at(11), "&Delete Query");
    EXPECT_EQ(MenuOf(excel, "&Help").size(), help.size() + 3);
    // The add-in is open already, and a second xlAutoOpen answers 0.
    EXPECT_EQ(excel.CallExport("xlAutoOpen", "J"), Value(0.0));
    EXPECT_EQ(excel.CallExport("xlAddInManagerInfo", "RR", 1), Value(std::string("Vantrel Wizard")));
    EXPECT_EQ(excel.CallExport("xlAddInManagerInfo", "RR", 2), Value(spreadsheet::Error{xlerrValue}));

    DialogScript dialogs;
    dialogs.Answer(IDOK);
    excel.CallExport("ReportPlacement", "A");
    EXPECT_EQ(dialogs.ShownTexts(), Texts{"You must have between 0 and 6 dimensions placed on the Page edge."});

    excel.CallExport("xlAutoClose", "J");
    EXPECT_EQ(MenuOf(excel, "V&antrel"), Texts{});
    EXPECT_EQ(MenuOf(excel, "&Help"), help);
    // Once closed, the add-in refuses to post a calculation; while it is open the same call
    // answers 1, as the next test shows.
    EXPECT_EQ(excel.CallExport("fPostManualCalc", "J"), Value(0.0));
}

TEST_F(Opening, WithoutALanguageLibraryStillPostsToItsOwnMenu)
{
    spreadsheet::Spreadsheet excel;
    excel.OpenAddIn(Install(false));
    // Without the library the item has a shorter text but keeps its position, 11.
    EXPECT_EQ(MenuOf(excel, "V&antrel").at(11), "&Delete");
    const spreadsheet::Settings before = excel.App().settings;
    // The request is only posted here; Idle() lets the command run and take it. Nothing is then
    // left for fShowDialog, which answers false.
    EXPECT_EQ(excel.CallExport("fPostManualCalc", "J"), Value(1.0));
    excel.Idle();
    // The posted command found its request, and doing so changed nothing.
    EXPECT_EQ(excel.Run("fShowDialog", 0), Value(false));
    EXPECT_EQ(excel.App().settings, before);
}

TEST_F(Opening, RegistersOnRequestTheOneRowOfThatNameInAnyCase)
{
    spreadsheet::Spreadsheet excel;
    excel.OpenAddIn(Install(false));
    // Closing removes the names registered at opening, so a name that appears below can only come
    // from xlAutoRegister.
    excel.CallExport("xlAutoClose", "J");
    ASSERT_EQ(excel.App().addIn.Names(), std::vector<std::string>{});

    // A name cut short, one with a letter too many, an export that is not among the add-in's own
    // functions and an empty text: each is refused and registers nothing.
    for (const char* name : {"fShowDialo", "fShowDialogs", "ReadCell", ""})
        EXPECT_EQ(excel.CallExport("xlAutoRegister", "RR", name), Value(spreadsheet::Error{xlerrValue})) << name;
    EXPECT_EQ(excel.App().addIn.Names(), std::vector<std::string>{});
    // Success answers a number instead of an error, and the function is registered under its own
    // spelling, not the one asked for.
    EXPECT_TRUE(std::holds_alternative<double>(excel.CallExport("xlAutoRegister", "RR", "FSHOWDIALOG")));
    EXPECT_EQ(excel.App().addIn.Names(), std::vector<std::string>{"fShowDialog"});
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Opening, UnderExcel97ReadsTextsThroughAutomationOrWarnsOnce)
{
    for (const bool automation : {true, false})
    {
        spreadsheet::Spreadsheet excel({.version = "8.0", .automation = automation});
        excel.OpenAddIn(Install(true));
        excel.Set("A1", 5);
        // ReadCell's 2 and 27 count from 0 and mean AB3, the far corner of the block that starts
        // at A1.
        excel.Set("AB3", "Tents");
        DialogScript dialogs;
        // One answer is prepared for two rounds of reading, because the warning is expected only
        // the first time. Both rounds still read "failed".
        if (!automation)
            dialogs.Answer(IDOK);
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(excel.CallExport("ReadCell", "CII", 2, 27), Value(std::string(automation ? "Tents" : "failed")));
        EXPECT_EQ(excel.Problems(), Texts{});
    }
}
