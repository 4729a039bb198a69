#include "tests/standins/spreadsheet/fixture.h"

namespace
{
using Sheets = RunningSpreadsheet;

TEST_F(Sheets, GiveWayToTheOneThatWasActiveBefore)
{
    excel.AddSheet("Plan");
    excel.Select("C4");
    Excel(xlcWorkbookInsert, 1);
    EXPECT_EQ(Excel(xlcWorkbookName, "[Book1]Sheet2", "PLAN").code, xlretFailed);
    Excel(xlcWorkbookName, "[Book1]Sheet2", "DOC-2");
    Excel(xlcWorkbookHide, "DOC-2", true);
    EXPECT_EQ(excel.ActiveCell(), "Plan!C4");
    EXPECT_EQ(Excel(xlcWorkbookSelect, "DOC-2").code, xlretFailed);
    EXPECT_EQ(Excel(xlcSelect, CellsOn("Sheet1", CellAt(0, 0))).code, xlretFailed);

    Excel(xlcWorkbookUnhide, "DOC-2");
    EXPECT_EQ(Excel(xlfGetWorkbook, 38).Text(), "Plan");
    const ExcelResult id = Excel(xlSheetId, "DOC-2");
    EXPECT_EQ(Excel(xlSheetNm, id).Text(), "[Book1]DOC-2");
    Excel(xlcWorkbookDelete, "DOC-2");
    Excel(xlcWorkbookDelete, "Plan");
    EXPECT_EQ(Excel(xlSheetNm, id).code, xlretFailed);
    EXPECT_EQ(Excel(xlcWorkbookHide, "Sheet1", true).code, xlretFailed);

    Excel(xlcNew, 6);
    EXPECT_EQ(Excel(xlfGetWindow, 1).Text(), "[Book2]Sheet1");
    Excel(xlcClose, false);
    EXPECT_EQ(Excel(xlfGetWindow, 1).Text(), "[Book1]Sheet1");
}

TEST_F(Sheets, ListTheirOwnHiddenNames)
{
    EXPECT_EQ(Excel(xlfNames, MISSING, 2, "DOC*").xltype, xltypeErr);
    for (const char* name : {"DOC_1", "OTHER", "DOC_1", "DOC"})
        Excel(xlcDefineName, name, MISSING, MISSING, MISSING, true, MISSING, true);
    Excel(xlcDeleteName, "DOC");
    const TemporaryDirectory folder;
    excel.Save(folder.Path("a.book"));
    excel.Open(folder.Path("a.book"));

    const ExcelResult names = Excel(xlfNames, MISSING, 2, "DOC*");
    ASSERT_EQ(names.xltype, xltypeMulti);
    EXPECT_EQ(names.val.array.columns, 1);
    EXPECT_EQ(Excel(xlfIndex, names, 1).Text(), "DOC_1");
    excel.AddSheet("Other");
    EXPECT_EQ(Excel(xlfNames, MISSING, 2, "DOC*").xltype, xltypeErr);
}

TEST_F(Sheets, ClearContentsButKeepFormatsAndWidths)
{
    excel.Set("A1:B2", 1234567.5);
    excel.Select("A1,B2");
    const ExcelResult selection = Excel(xlfSelection);
    excel.Select("D4");
    Excel(xlcSelect, selection);
    excel.App().probe.formatDialog = [](const std::string& preset) { return "#,##" + preset; };
    Excel(xlcFormatNumber | xlPrompt, "0.00");
    EXPECT_EQ(Excel(xlfGetCell, 44).val.num, 48);
    Excel(xlcColumnWidth, MISSING, MISSING, MISSING, 3);
    EXPECT_EQ(excel.ActiveSheet().widths[1], 13);

    Excel(xlcClear);
    EXPECT_EQ(excel.Rows("A1:B2"), (Texts{"|1234567.5", "1234567.5|"}));
    excel.InsertRows(3);
    excel.InsertColumns(1);
    EXPECT_EQ(excel.FormatOf("C3"), "#,##0.00");
    EXPECT_EQ(excel.ActiveSheet().widths[2], 13);
    excel.Select("C3");
    Excel(xlcClear, 1);
    EXPECT_EQ(excel.FormatOf("C3"), "General");
}

TEST_F(Sheets, HoldControlsThatAreFoundByIdNameOrSelection)
{
    OpenSample();
    excel.Run("AddPageList");
    EXPECT_EQ(Excel(xlcSelect, "Absent").code, xlretFailed);
    Excel(xlcSelect, "Pages");
    EXPECT_EQ(Excel(xlfActiveCell).xltype, xltypeErr);
    EXPECT_EQ(Excel(xlfGetObject, 1).val.num, 20);
    EXPECT_EQ(Excel(xlfGetObject, 7, "Pages").Text(), "F2");
    Excel(xlcSelectListItem, 2);
    EXPECT_EQ(Excel(xlfGetObject, 62, Excel(xlfGetObject, 49)).val.num, 1);
    EXPECT_EQ(excel.Get("A1"), Value()) << "only a user's pick runs the macro";

    excel.Set("A1", "stays");
    Excel(xlcClear);
    Excel(xlfCreateObject, 14, CellAt(1, 1), 5, 5, CellAt(2, 2), 45, 5, "Total", MISSING, false);
    EXPECT_EQ(Excel(xlfGetObject, 62).xltype, xltypeErr);
    EXPECT_EQ(excel.Table(), "  | A     | B\n1 | stays |\n2 |       | [Total]\n");
}
} // namespace
