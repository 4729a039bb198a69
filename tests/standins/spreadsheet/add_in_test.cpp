#include "tests/standins/spreadsheet/fixture.h"

namespace
{
class SampleAddIn : public RunningSpreadsheet
{
protected:
    void SetUp() override { OpenSample(); }
};

TEST_F(SampleAddIn, CalculatesOnAHiddenSheetTracksItsCellsAndSurvivesReopening)
{
    BuildSampleTable();
    excel.Run("AddPageList");
    EXPECT_EQ(excel.SheetNames(), (Texts{"(Image)", "(Mirror)", "Sheet1"}));
    EXPECT_EQ(excel.Rows("B3:C4"), (Texts{"20|200", "30|300"}));

    excel.InsertRows(4, 2);
    excel.DeleteRows(3);
    EXPECT_EQ(excel.Content("Mirror!A1"), "=Sheet1!#REF!");
    EXPECT_EQ(excel.Content("Mirror!B2"), "=Sheet1!C5");

    const TemporaryDirectory folder;
    const IDSHEET oldId = excel.ActiveSheet().Id();
    const int controlId = excel.ControlNamed("Pages").id;
    excel.Save(folder.Path("Plan.book"));
    excel.CloseAddIn();
    excel.Open(folder.Path("Plan.book"));
    OpenSample();

    EXPECT_EQ(excel.SheetNames(), (Texts{"(Image)", "(Mirror)", "Sheet1"}));
    EXPECT_NE(excel.ActiveSheet().Id(), oldId);
    EXPECT_EQ(excel.ControlNamed("Pages").id, controlId);
    EXPECT_EQ(excel.Content("Mirror!A1"), "=Sheet1!#REF!");
    excel.InsertColumns(1);
    EXPECT_EQ(excel.Content("Mirror!B2"), "=Sheet1!D5");
    excel.Set("B5", 7);
    excel.Calculate();
    EXPECT_EQ(excel.Rows("Image!B3:C4"), (Texts{"#REF!|#REF!", "70|700"}));
    excel.Pick("Pages", "West");
    EXPECT_EQ(excel.Get("A1"), Value(1.0));
}

TEST_F(SampleAddIn, IsCalledByTypeText)
{
    EXPECT_EQ(excel.Run("describe", true, -3, 70000, "plain", 1.5), Value("1 -3 70000 plain 1.5"));
    EXPECT_EQ(excel.Run("Describe"), Value("0 0 0  "));
    EXPECT_EQ(excel.Run("Scale", 1, 40000), Value(Error{xlerrNum}));
    EXPECT_EQ(excel.Run("Scale", "many", 1), Value(Error{xlerrValue}));
    EXPECT_EQ(excel.CallExport("Narrow", "I"), Value(-2.0));
    EXPECT_THROW(excel.Run("Narrow"), Refusal);

    excel.Type("C5", "=CallingCell()");
    excel.Type("C6", "=Unknown(1)");
    excel.Calculate();
    EXPECT_EQ(excel.Rows("C5:C6"), (Texts{"[Book1]Sheet1!$C$5", "#NAME?"}));
}

TEST_F(SampleAddIn, RegistersOnRequestAndUnregisters)
{
    const ExcelResult path = Excel(xlGetName);
    EXPECT_EQ(Excel(xlfRegister, path, "Absent", "J").xltype, xltypeErr);
    const ExcelResult id = Excel(xlfRegisterId, path, "Narrow");
    EXPECT_EQ(excel.Run("Narrow"), Value(-2.0));
    EXPECT_EQ(Excel(xlfRegisterId, path, "Narrow").val.num, id.val.num);
    Excel(xlfUnregister, id);
    EXPECT_THROW(excel.Run("Narrow"), Refusal);

    excel.CallExport("xlAutoClose", "J");
    EXPECT_EQ(excel.App().addIn.Names(), Texts{});
    EXPECT_EQ(Excel(xlfGetBar, 1, "Sample", 0).xltype, xltypeErr);
}

TEST_F(SampleAddIn, HasARealMenuThatRunsPostedCommands)
{
    const HWND window = excel.WindowHandle();
    EXPECT_EQ(static_cast<WORD>(Excel(xlGetHwnd).val.w), LOWORD(window));
    EXPECT_EQ(Excel(xlfGetBar, 1, "Sample", 0).val.num, 9);
    EXPECT_EQ(Excel(xlfGetBar, 1, "Help", 0).val.num, 10);
    char title[20];
    GetMenuStringA(GetMenu(window), 8, title, sizeof title, MF_BYPOSITION);
    EXPECT_STREQ(title, "Sa&mple");

    excel.Type("B1", "=Scale(2, 3)");
    PostMessageA(window, WM_COMMAND, GetMenuItemID(GetSubMenu(GetMenu(window), 8), 2), 0);
    PostMessageA(window, WM_KEYDOWN, VK_F9, 0);
    excel.Idle();
    EXPECT_EQ(excel.Rows("A1:B1"), Texts{"marked|6"});

    EXPECT_EQ(Excel(xlfGetBar, 1, "Sample", "Mark").val.num, 3);
    Excel(xlfDeleteCommand, 1, "Sample", "Mark");
    Excel(xlfDeleteCommand, 1, "Sample", 2);
    EXPECT_EQ(Excel(xlfDeleteCommand, 1, "Sample", 2).code, xlretFailed);
    EXPECT_EQ(excel.App().menus.ItemTexts("Sample"), Texts{"&Build Table..."});
}

TEST(SpreadsheetProblems, NameUnknownCallsForeignFreesAndLeaks)
{
    spreadsheet::Spreadsheet excel({.automation = false});
    excel.OpenAddIn(BinaryPath("SAMPLE.XLL"));
    EXPECT_EQ(Excel(999).code, xlretFailed);
    EXPECT_EQ(Excel(xlfGetCell, 5).code, xlretFailed);
    EXPECT_EQ(Excel(xlcWorkbookName, "Sheet1").code, xlretInvCount);
    Excel(xlFree, "ours");
    excel.CallExport("Leak", "J");
    EXPECT_EQ(excel.Problems(), (Texts{"function 999: unknown function", "function 185: unknown selector 5",
                                       "function 33154: 1 arguments",
                                       "function 16384: xlFree of memory that is not Excel's, or was freed before",
                                       "function 16393: its result was not freed"}));
}
} // namespace
