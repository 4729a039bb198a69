#include <bit>

#include "tests/standins/spreadsheet/fixture.h"

namespace
{
using Values = RunningSpreadsheet;
using Formulas = RunningSpreadsheet;

TEST_F(Values, KeepTheirTypeAndBitsThroughSettingAndSaving)
{
    const uint64_t bits[] = {1, 0x3FB999999999999A, 0x8000000000000000, 0x7FF8000000000123};
    const std::string texts[] = {"", "0012", "=x", "it's \"so\" ^J\n# \\"};
    for (BYTE column = 0; column < 4; ++column)
    {
        Excel(xlSet, CellAt(0, column), std::bit_cast<double>(bits[column]));
        Excel(xlSet, CellAt(1, column), texts[column]);
    }
    Excel(xlSet, CellAt(2, 0), -7);
    Excel(xlSet, CellAt(2, 1), true);
    Excel(xlcFormatNumber, "0.00");

    const TemporaryDirectory folder;
    excel.Save(folder.Path("a.book"));
    excel.Open(folder.Path("a.book"));
    for (BYTE column = 0; column < 4; ++column)
    {
        EXPECT_EQ(std::bit_cast<uint64_t>(Excel(xlCoerce, CellAt(0, column)).val.num), bits[column]);
        EXPECT_EQ(Excel(xlCoerce, CellAt(1, column)).Text(), texts[column]);
    }
    EXPECT_EQ(excel.Get("A3"), Value(-7.0));
    EXPECT_EQ(excel.Get("B3"), Value(true));
    EXPECT_EQ(Excel(xlfGetCell, 7).Text(), "0.00");
}

TEST_F(Values, AreCoercedToTheWantedType)
{
    excel.Set("A1", 1.0 / 3);
    excel.Set("B1", true);
    excel.Set("A2", "12");
    EXPECT_EQ(Excel(xlCoerce, CellAt(0, 0), xltypeStr).Text(), "0.333333333333333");
    EXPECT_EQ(Excel(xlCoerce, CellAt(0, 1), xltypeStr).Text(), "TRUE");
    EXPECT_EQ(Excel(xlCoerce, CellAt(5, 5), xltypeStr).Text(), "");
    EXPECT_EQ(Excel(xlCoerce, CellAt(5, 5), MISSING).xltype, xltypeNil);
    EXPECT_EQ(Excel(xlCoerce, CellAt(1, 0), xltypeInt).val.w, 12);
    EXPECT_EQ(Excel(xlCoerce, "twelve", xltypeNum).code, xlretFailed);
    EXPECT_EQ(Excel(xlCoerce, CellAt(1, 2), xltypeRef).val.mref.lpmref->reftbl[0].colLast, 2);

    const ExcelResult block = Excel(xlCoerce, Cells(0, 1, 0, 1), xltypeMulti);
    ASSERT_EQ(block.xltype, xltypeMulti);
    EXPECT_EQ(block.val.array.lparray[2].xltype, xltypeStr);
    EXPECT_EQ(block.val.array.lparray[3].xltype, xltypeNil);
    EXPECT_TRUE(Excel(xlfOr, Excel(xlfIstext, Cells(0, 1, 0, 1))).val.xbool);
    EXPECT_FALSE(Excel(xlfOr, Excel(xlfIstext, Cells(0, 0, 0, 1))).val.xbool);

    excel.App().probe.largestRange = 3;
    EXPECT_EQ(Excel(xlCoerce, Cells(0, 1, 0, 1), xltypeMulti).code, xlretFailed);
}

TEST_F(Values, HandOutTextsToTheirCountedLengthButKnowTheirWholeLength)
{
    excel.Set("A1", std::string(300, 'x'));
    excel.Set("B1", 12.5);
    EXPECT_EQ(Excel(xlCoerce, CellAt(0, 0)).Text(), std::string(255, 'x'));
    EXPECT_EQ(Excel(xlfLen, CellAt(0, 0)).val.num, 300);
    EXPECT_EQ(Excel(xlfLen, CellAt(0, 1)).val.num, 4);
    EXPECT_EQ(Excel(xlfLen, CellAt(5, 5)).val.num, 0);
}

TEST(NumberFormats, ShowValuesAsExcelDoes)
{
    const struct
    {
        const char* pattern;
        Value value;
        const char* shown;
    } cases[] = {
        {"General", 1234.5, "1234.5"},
        {"0.00", 0.125, "0.13"},
        {"0.0%", 0.256, "25.6%"},
        {"$#,##0.00", -1234567.0, "-$1,234,567.00"},
        {"0.00", "NA", "NA"},
        {"m/d/yy", 35431.0, "1/1/97"},
        {"m/d/yyyy", 59.0, "2/28/1900"},
        {"dd-mmm-yyyy", 36585.0, "29-Feb-2000"},
    };
    for (const auto& [pattern, value, shown] : cases)
        EXPECT_EQ(spreadsheet::NumberFormat(pattern).Display(value), shown) << pattern;
}

TEST_F(Formulas, PrintAsWrittenInR1C1AndFromTheirCellInA1)
{
    excel.AddSheet("Bob's Sheet");
    excel.AddSheet("DOC");
    const struct
    {
        const char* r1c1;
        const char* a1;
    } cases[] = {
        {"=Sheet1!R[2]C[3]", "=Sheet1!E4"},
        {"='Bob''s Sheet'!R[-1]C", "='Bob''s Sheet'!B1"},
        {"=f(((DOC!RC1-3)*6)+(DOC!R1C-1), \"DOC!R1C1\")", "=f(((DOC!$A2-3)*6)+(DOC!B$1-1), \"DOC!R1C1\")"},
        {"=f(0000000007, R16384C256)", "=f(0000000007, $IV$16384)"},
    };
    for (const auto& [r1c1, a1] : cases)
    {
        Excel(xlcFormula, r1c1, CellAt(1, 1));
        EXPECT_EQ(Excel(xlfGetFormula, CellAt(1, 1)).Text(), r1c1);
        EXPECT_EQ(Excel(xlfGetCell, 6, CellAt(1, 1)).Text(), a1);
    }
    EXPECT_EQ(Excel(xlfGetFormula, CellAt(9, 9)).Text(), "");

    for (const char* bad : {"=Bob's Sheet!RC", "=Nowhere!RC", "=R0C1", "=R1C257", "=(1", "=1+", "=f(\"x)", "=B2"})
        EXPECT_EQ(Excel(xlcFormula, bad, CellAt(1, 1)).code, xlretFailed) << bad;
}

TEST_F(Formulas, AreCalculatedOnRequestInTheOrderOfTheirReferences)
{
    excel.Type("A1:A16383", "=A2+1");
    excel.Type("B1", "=-A1*2-(3-1)/4");
    excel.Type("C1", "=1/0+C1");
    EXPECT_EQ(excel.Get("A1"), Value(0.0));
    Excel(xlcCalculateDocument);
    EXPECT_EQ(excel.Rows("A1:C1"), Texts{"16383|-32766.5|#DIV/0!"});
    EXPECT_EQ(Excel(xlfEvaluate, "((Sheet1!R16383C1-3)*6)+(Sheet1!R16382C1-1)").val.num, -11);
    EXPECT_EQ(Excel(xlfEvaluate, "=$A$16382*4").val.num, 8);
}

TEST_F(Formulas, KeepTheirTargetWhenTheyMoveThemselves)
{
    excel.AddSheet("Mirror");
    excel.Type("A1:C1", "=Sheet1!B2");
    Excel(xlcSelect, Cells(0, 16383, 1, 2));
    Excel(xlcInsert, 4);
    EXPECT_EQ(excel.Content("B1"), "");
    EXPECT_EQ(Excel(xlfGetFormula, CellAt(0, 3)).Text(), "=Sheet1!R[1]C[-1]");

    excel.Select("Sheet1!A1,C1");
    Excel(xlcEditDelete, 4);
    EXPECT_EQ(excel.Content("Mirror!A1"), "=Sheet1!A2");
    EXPECT_EQ(excel.Content("Mirror!D1"), "=Sheet1!#REF!");
    EXPECT_EQ(excel.Content("Mirror!E1"), "=Sheet1!B2");

    excel.Set("IV1", "last");
    EXPECT_EQ(Excel(xlcInsert, 4).code, xlretFailed);
}

TEST_F(Formulas, AreFoundFromAfterTheActiveCellInTheCurrentStyle)
{
    excel.Type("A1", "=Sheet1!C5");
    excel.Type("B2", "=Sheet1!C50");
    for (const char* expected : {"Sheet1!B2", "Sheet1!A1"})
    {
        EXPECT_TRUE(Excel(xlcFormulaFind, "!C5", 1, 2, 1, 1).val.xbool);
        EXPECT_EQ(excel.ActiveCell(), expected);
    }
    Excel(xlcOptionsGeneral, 2);
    EXPECT_FALSE(Excel(xlcFormulaFind, "!C5", 1, 2, 1, 1).val.xbool);
}

TEST(GermanSpreadsheet, ReportsAndReadsItsOwnLettersAndSeparator)
{
    spreadsheet::Spreadsheet excel({.notation = {false, 'Z', 'S', ';'}, .automation = false});
    const ExcelResult international = Excel(xlfGetWorkspace, 37);
    std::string characters;
    for (const int item : {6, 7, 5})
        characters += Excel(xlfIndex, international, item).Text();
    EXPECT_EQ(characters, "ZS;");

    Excel(xlcFormula, "=f(Z[1]S2; 3)");
    EXPECT_EQ(excel.Content("A1"), "=f($B2; 3)");
    EXPECT_EQ(Excel(xlcFormula, "=R1C1").code, xlretFailed);
}
} // namespace
