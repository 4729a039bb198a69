// Rendering, the hidden sheets and the definition, on documents filled by hand.
#include <gtest/gtest.h>

#include "sheet/app/singletons.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/profile.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_manager.h"
#include "sheet/query/sheet_names.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/page_controls.h"
#include "sheet/render/progress_dlg.h"
#include "support/dialog.h"
#include "tests/harness/picture.h"
#include "tests/sheet/render/hand_made_query.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{

class Rendering : public testing::Test
{
protected:
    ~Rendering() override { DestroySingletons(); }

    // The cells of an area on a hidden sheet, which the spreadsheet reads like any other.
    Texts Rows(const std::string& area) const { return excel.Rows(area); }

    spreadsheet::Spreadsheet excel{{.automation = false}};
};

bool Contains(const Texts& texts, const std::string& text)
{
    return std::ranges::find(texts, text) != texts.end();
}

} // namespace

TEST_F(Rendering, PutsLabelsAndValuesIntoTheUsersCellsAndItsFormulasOnHiddenSheets)
{
    HandMadeQuery made(excel, "My Sheet", "C3");
    SetMembers(made.query, 3, {std::string(50, 'E'), "West"}, {"EAST", "WEST"});
    excel.Set("My Sheet!E4", "note");
    made.Render();

    const Texts sheets = excel.SheetNames();
    for (const char* hidden : {"(VNQUERYDOC)", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)"})
        EXPECT_TRUE(Contains(sheets, hidden)) << hidden;
    EXPECT_EQ(excel.ActiveSheet().name, "My Sheet");

    // Two rows for the page control, the outer across dimension on top, its labels only where its spans begin.
    EXPECT_EQ(Rows("My Sheet!C5:I8"),
              (Texts{"|Sales|||Units||", "|Jan|Feb|Mar|Jan|Feb|Mar", "Tents|0.00|1.00|2.00|3.00|Big 'Tents'|NA",
                     "Boots|6.00|7.00|8.00|9.00|10.00|11.00"}));
    EXPECT_EQ(excel.Content("My Sheet!D7"), "0");
    EXPECT_EQ(excel.FormatOf("My Sheet!C7"), "General");

    // The mirror names the user's cells, in apostrophes for this sheet; the image holds the formulas.
    EXPECT_EQ(excel.Content("VNQUERYDOC-2!A1"), "='My Sheet'!C3");
    EXPECT_EQ(excel.Content("VNQUERYDOC-2!G6"), "='My Sheet'!I8");
    TellExcel(xlcOptionsGeneral, 2);
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!B5"),
              "=vnGetDataCell(((VNQUERYDOC!RC1-3)*6)+(VNQUERYDOC!R1C-0), \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!E3"), "=vnGetDimLabel(1, 1, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!A6"), "=vnGetDimLabel(2, 1, \"VNQUERYDOC\")");
    TellExcel(xlcOptionsGeneral, 1);

    // The page area's empty cells leave the user's alone; a long member label is cut for its control.
    EXPECT_EQ(excel.Shown("My Sheet!E4"), "note");
    const spreadsheet::Control& page = excel.ControlNamed("VNQUERYDOC_3");
    EXPECT_EQ(page.items, (Texts{std::string(40, 'E'), "West"}));
    EXPECT_EQ(page.macro, "vnPageChange");
    EXPECT_EQ(made.query.Members()[3].stride, 12);
    // The columns under the page control are wide enough for it; the others fit their contents.
    const auto& widths = excel.ActiveSheet().widths;
    EXPECT_EQ((std::vector{widths[2], widths[3]}), (std::vector{10.0, 10.0}));
    EXPECT_LT(widths[4], 10.0);

    excel.Activate("Sheet1");
    std::string sheet;
    int row = 0, column = 0;
    EXPECT_TRUE(GetFirstDataCell(made.query, sheet, row, column));
    EXPECT_EQ((std::tuple{sheet, row, column}), (std::tuple{"My Sheet", 6, 3}));
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet1");
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Rendering, FollowsTheUsersCellsAndPages)
{
    HandMadeQuery made(excel);
    made.Render();
    excel.InsertRows(1, 2);
    excel.InsertColumns(1);

    // The user picks the second page; the values of its cells follow the moved area. A slot beyond the query's
    // dimensions, left from a larger layout, has no say in the page.
    made.query.ChoosePageMember(4, 1);
    made.query.ResetPageStride(4, PageState::Keep);
    ASSERT_EQ(made.query.Members()[4].stride, 24);
    excel.ControlNamed("VNQUERYDOC_3").chosen = 1;
    ReadPageSelections(made.query);
    EXPECT_EQ(made.query.Layout().PageOffset(), 12);
    CopyValuesToSheet(made.query, CellFormats::Keep);
    // A page change keeps the formats: the cell of the first page's text stays General.
    EXPECT_EQ(Rows("D9:J10"),
              (Texts{"Tents|12.00|13.00|14.00|15.00|16|17.00", "Boots|18.00|19.00|20.00|21.00|22.00|23.00"}));
    EXPECT_EQ(excel.Shown("D7"), "");
    EXPECT_EQ(excel.Get("VNQUERYDOC!E" + std::to_string(*PageMemberRow(made.query, 3) + 1)), Value(1.0));

    // Outside the add-in's own calculation the image keeps what it showed.
    excel.Calculate();
    EXPECT_EQ(excel.Get("VNQUERYDOC-3!B5"), Value(12.0));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Rendering, AnswersNaOutsideTheDataAndTheMembers)
{
    HandMadeQuery made(excel);
    made.Render();
    excel.AddSheet("Probe");
    excel.Activate("Probe");
    const struct
    {
        const char* formula;
        Value value;
    } cases[] = {
        {"=vnGetDataCell(23, \"VNQUERYDOC\")", 23.0},    {"=vnGetDataCell(24, \"VNQUERYDOC\")", "NA"},
        {"=vnGetDataCell(-1, \"VNQUERYDOC\")", "NA"},    {"=vnGetDataCell(0, \"NOSUCHQUERY\")", "NA"},
        {"=vnGetDimLabel(0, 2, \"VNQUERYDOC\")", "Mar"}, {"=vnGetDimLabel(0, 3, \"VNQUERYDOC\")", "NA"},
        {"=vnGetDimLabel(0, -1, \"VNQUERYDOC\")", "NA"}, {"=vnGetDimLabel(4, 0, \"VNQUERYDOC\")", "NA"},
        {"=vnGetDimLabel(-1, 0, \"VNQUERYDOC\")", "NA"},
    };
    for (const auto& [formula, value] : cases)
    {
        excel.Type("A1", formula);
        CalculateActiveSheet();
        EXPECT_EQ(excel.Get("A1"), value) << formula;
    }

    // After a failed fetch there is no data block: nothing is copied over the cells.
    excel.Activate("Sheet1");
    made.query.FreeDataBlock();
    EXPECT_EQ(CopyValuesToSheet(made.query, CellFormats::Keep), 0);
    EXPECT_EQ(excel.Shown("E7"), "1.00");
    excel.Activate("Probe");
    excel.Type("A1", "=vnGetDataCell(0, \"VNQUERYDOC\")");
    CalculateActiveSheet();
    EXPECT_EQ(excel.Get("A1"), Value("NA"));
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Rendering, WritesAFormulaForEachCellByItsIndexWithAGauge)
{
    WriteProfileText("PVNWizard", "FormulaStyle", "0");
    WriteProfileText("PVNWizard", "GaugeThreshold", "0");
    const ScopeExit forget([] { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); });
    HandMadeQuery made(excel);
    // Cut at the sheet's edge: the rows keep their stride.
    QueryLayout& layout = made.query.Layout();
    const SheetRange start = layout.StartRef();
    layout.MoveStartTo({start.sheetId, start.firstRow, start.lastRow, xlSheetColumns - 6, xlSheetColumns - 6});
    layout.Arrange(made.query.Edges(), layout.ValueColumns(), layout.MeasureStride(), layout.DataRows(),
                   layout.DataColumnsFull());
    ASSERT_EQ(layout.DataColumns(), 5);
    made.Render();

    EXPECT_EQ(excel.Rows("IR7:IV8"), (Texts{"0.00|1.00|2.00|3.00|Big 'Tents'", "6.00|7.00|8.00|9.00|10.00"}));
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!C6"), "=vnGetDataCell(0000000007, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Content("VNQUERYDOC-3!F6"), "=vnGetDataCell(0000000010, \"VNQUERYDOC\")");
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(Rendering, BuildsEachQuerysPageControlsAgainOnItsOwnSheetWhenTheSwitchChanges)
{
    const ScopeExit forget([] { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); });
    HandMadeQuery first(excel, "Sheet1");
    first.Render();
    HandMadeQuery second(excel, "Sheet2");
    second.Render();
    second.query.ChoosePageMember(3, 1);
    excel.Activate("Sheet1");

    ASSERT_TRUE(CSettings::SetShowDropdown(false));
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet1");
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").type, spreadsheet::Control::Type::Label);
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").label, "East");
    excel.Activate("Sheet2");
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_1_3").label, "West");
    EXPECT_EQ(excel.ActiveSheet().controls.size(), 1u);

    ASSERT_TRUE(CSettings::SetShowDropdown(true));
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_1_3").type, spreadsheet::Control::Type::DropDown);
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_1_3").chosen, 1);
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST(ProgressGauge, ShowsItsPercentWithinItsBounds)
{
    CProgressDlg gauge;
    ASSERT_TRUE(gauge.Create());
    char caption[100] = "";
    GetWindowTextA(gauge.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Creating Vantrel Query");
    EXPECT_EQ(DialogControls(gauge.Handle()).ItemText(PROGRESS_TEXT_ID), "Generating Excel formulas");
    for (const auto& [set, shown] : {std::pair{40, 40}, {150, 100}, {-5, 0}})
    {
        gauge.SetPercent(set);
        EXPECT_EQ(gauge.Percent(), shown);
    }
    gauge.SetPercent(60);
    SaveWindowPicture(gauge.Handle(), "sheet_progress_gauge");
}

TEST_F(Rendering, StartsTheLabelsInTheFirstRowWithoutPageDimensions)
{
    HandMadeQuery made(excel);
    CQueryDoc& query = made.query;
    query.Edges().Reset(3);
    query.Edges().Place(EDGE_ACROSS, "MEASURES");
    query.Edges().Place(EDGE_ACROSS, "TIME");
    query.Edges().Place(EDGE_DOWN, "PRODUCT");
    SetMembers(query, 3, {}, {});
    query.Data().SetCellCount(12);
    const QueryLayout& layout = query.Layout();
    query.Layout().Arrange(query.Edges(), layout.ValueColumns(), layout.MeasureStride(), layout.DataRows(),
                           layout.DataColumnsFull());
    query.Layout().MarkWritten(layout.AreaWidth(), layout.AreaHeight() - PAGE_ROWS);
    made.Render();
    EXPECT_EQ(excel.Rows("C3:I6"),
              (Texts{"|Sales|||Units||", "|Jan|Feb|Mar|Jan|Feb|Mar", "Tents|0.00|1.00|2.00|3.00|Big 'Tents'|NA",
                     "Boots|6.00|7.00|8.00|9.00|10.00|11.00"}));
    EXPECT_TRUE(excel.ActiveSheet().controls.empty());
    EXPECT_EQ(excel.Problems(), Texts{});
}
