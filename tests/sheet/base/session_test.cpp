#include <gtest/gtest.h>

#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/label_references.h"
#include "sheet/base/excel/names.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/profile.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/harness/dialogs.h"

using spreadsheet::Texts;

class ExcelSession : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }

    spreadsheet::Spreadsheet excel{{.automation = false}};
};

TEST(CellReference, ParsesBothStylesAndRefusesTheRest)
{
    // Positions are zero-based, row before column: D3 is {2, 3}. IV16384 is the last cell, so IW1
    // and A16385 fall just outside. R7 without a C part is column R, row 7, and the quoted sheet
    // name may itself hold an exclamation mark.
    const struct
    {
        const char* text;
        std::optional<CellPosition> cell;
    } cases[] = {
        {"=Sheet1!D3", {{2, 3}}},
        {"=Sheet1!R3C4", {{2, 3}}},
        {"sheet1!ab12", {{11, 27}}},
        {"IV16384", {{16383, 255}}},
        {"='Go!'!R7", {{6, 17}}},
        {"=Sheet1!#REF!", {}},
        {"R5C0", {}},
        {"IW1", {}},
        {"A0", {}},
        {"A16385", {}},
        {"ABC1", {}},
        {"$A$1", {}},
        {"A99999999999", {}},
        {"", {}},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(ParseCellReference(text, {}), cell) << text;
    // The row and column letters can differ from R and C, and their case does not matter: z2s3 is
    // row 2, column 3.
    EXPECT_EQ(ParseCellReference("z2s3", {'Z', 'S'}), (CellPosition{1, 2}));
}

TEST(ScratchBlock, HoldsSixtyFourValuesAndAlignsThem)
{
    FreeAllTempMemory();
    for (int index = 0; index < 64; ++index)
        ASSERT_NE(TempNum(index), nullptr);
    EXPECT_EQ(TempNum(64), nullptr);

    FreeAllTempMemory();
    // Blocks begin at even offsets: seven bytes take eight and one takes two, so the next begins
    // at 10. TempNum must align further than that for an XLOPER.
    const char* const start = static_cast<char*>(GetTempMemory(7));
    GetTempMemory(1);
    EXPECT_EQ(GetTempMemory(0), start + 10);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(TempNum(1)) % alignof(XLOPER), 0u);
    FreeAllTempMemory();
}

TEST_F(ExcelSession, PutsBackWhatItChangedAlsoAroundAMessage)
{
    // R1C1 style is set first, so the session has to restore what it found and not simply A1
    // style.
    TellExcel(xlcOptionsGeneral, 2);
    const spreadsheet::Settings before = excel.App().settings;
    {
        CExcelSession session;
        session.SetScreenUpdating(false);
        session.SetErrorHandling(false);
        EXPECT_EQ(GetCellAddress(4, 2), "R5C3");
        EXPECT_TRUE(session.UseA1Style());
        EXPECT_EQ(GetCellAddress(4, 2), "C5");

        DialogScript dialogs;
        // The message needs a repainting screen while it is open; afterwards the session's own
        // choice, off, must hold again.
        dialogs.Expect([](const OpenDialog& box) {
            EXPECT_TRUE(IsScreenUpdating());
            EXPECT_EQ(box.Caption(), "Excel Add-in for Vantrel");
            box.Click(IDYES);
        });
        EXPECT_TRUE(AskYesNo(200));
        EXPECT_FALSE(IsScreenUpdating());
    }
    EXPECT_EQ(excel.App().settings, before);
}

TEST_F(ExcelSession, ChangesOnlyTheCellsItWasGiven)
{
    const IDSHEET first = *ActiveSheetId();
    excel.AddSheet("Other");
    excel.Select("Other!A1");
    excel.Set("A1", "mine");
    // Sheet1 is no longer active, so clearing its area is refused. Column 256 is one past IV.
    EXPECT_FALSE(ClearRange(SheetArea(first, {0, 0, 0, 0})));
    EXPECT_FALSE(DeleteColumns(256, 256));
    EXPECT_TRUE(InsertRows(0, 2));
    EXPECT_TRUE(InsertColumns(0, 2));
    EXPECT_TRUE(DeleteRows(0, 0));
    // Two rows and two columns moved A1 to C3; deleting the top row brought it to C2.
    EXPECT_EQ(excel.Shown("C2"), "mine");

    EXPECT_TRUE(DefineName("VNQUERYDOC_1"));
    EXPECT_EQ(GetNames("VNQUERYDOC*"), Texts{"VNQUERYDOC_1"});
    EXPECT_TRUE(SelectSheetById(first));
    EXPECT_TRUE(HideSheet("Other", true));
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "(Other)"}));
}

TEST_F(ExcelSession, ShowsAHiddenSheetForAScope)
{
    excel.AddSheet("Image");
    ASSERT_TRUE(HideSheet("Image", true));
    {
        const ShownSheet shown("Image");
        EXPECT_TRUE(shown.IsShown());
        EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "Image"}));
    }
    EXPECT_EQ(excel.SheetNames(), (Texts{"Sheet1", "(Image)"}));
}

TEST_F(ExcelSession, ListsTheSelectedLines)
{
    excel.Select("B4:B6,B11");
    EXPECT_EQ(GetSelectedRows(), (std::vector{3, 4, 5, 10}));
    excel.Select("A2:IV3");
    // An area as wide as the sheet is answered as rows, whereas B2:D3 is answered as columns with
    // no rows.
    EXPECT_EQ(GetSelectedLines(true).rows, (std::vector{1, 2}));
    excel.Select("B2:D3");
    EXPECT_EQ(GetSelectedLines(true).columns, (std::vector{1, 2, 3}));
    EXPECT_EQ(GetSelectedLines(true).rows, std::vector<int>{});
}

TEST_F(ExcelSession, ContinuesLabelReferencesIntoNewCells)
{
    excel.AddSheet("Mirror");
    excel.Activate("Mirror");
    excel.Type("A1", "=Sheet1!D7");
    excel.Set("C2", "stale");
    // From D7 in A1 the row continues to E7 and the column to D8; the stale text must go.
    RewriteLabelRowFormulas(1, 0, 1, 2);
    RewriteLabelColumnFormulas(1, 0, 0, 2);
    EXPECT_EQ((Texts{excel.Content("C1"), excel.Content("C2"), excel.Content("A3")}),
              (Texts{"=Sheet1!E7", "", "=Sheet1!D8"}));

    CellPosition found;
    EXPECT_TRUE(FindLabelReference({0, 2, 1, 2}, true, found));
    EXPECT_EQ(found, (CellPosition{6, 4}));
}

TEST_F(ExcelSession, TakesTheDoubleClickOnlyWhereTheSettingIsExactlyYes)
{
    // Runs before and after, so a stored setting neither decides this test nor outlives it.
    const auto forget = [] { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); };
    forget();
    const ScopeExit cleanUp(forget);
    EXPECT_TRUE(fEnableDoubleClick());
    EXPECT_EQ(excel.ActiveSheet().doubleClickMacro, "vnDblClick");
    EXPECT_TRUE(fDisableDoubleClick());
    EXPECT_EQ(excel.ActiveSheet().doubleClickMacro, "");

    // Case counts: a stored Yes does not enable the double click, so the macro stays empty.
    WriteProfileText("PVNWizard", "EnableDblClick", "Yes");
    fEnableDoubleClick();
    EXPECT_EQ(excel.ActiveSheet().doubleClickMacro, "");
}
