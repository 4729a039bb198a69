// Taking a placed query off its sheet, finding its first data cell, and testing new areas against placed queries,
// where the mirror says the cells are now. The queries are placed by hand: their hidden sheets and a mirror of
// relative references.
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/data_reference.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/range_snapshot.h"
#include "support/text.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"
#include "tests/sheet/fixture/query_client.h"

namespace
{

using spreadsheet::Texts;

// Expects a sheet that exists: the answer is read as a reference without a look at its type.
IDSHEET SheetId(const std::string& name)
{
    return AskExcel(xlSheetId, name).val.mref.idSheet;
}

class PlacedQueries : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }

    CQueryDoc& Place(const std::string& name, int firstRow, int firstColumn, int rows, int columns,
                     const std::string& sheet = "Sheet1")
    {
        CQueryDoc& query = *QueryManager()->GetAt(QueryManager()->Add(std::make_unique<CQueryDoc>(QUERY_NEW)));
        // The empty suffix adds a sheet with the query's bare name as well; taking the query off
        // the workbook has to delete that one too.
        for (const char* suffix : {"", MIRROR_SHEET_SUFFIX, IMAGE_SHEET_SUFFIX})
            excel.AddSheet(name + suffix);
        query.Sheets().name = name;
        // The ids can be asked for only once the sheets exist.
        query.Sheets().mirrorId = SheetId(query.Sheets().MirrorSheetName());
        query.Sheets().imageId = SheetId(query.Sheets().ImageSheetName());
        query.Layout().MoveStartTo({SheetId(sheet), firstRow, firstRow, firstColumn, firstColumn});
        query.Layout().MarkWritten(columns, rows);
        query.Data().SetCellCount(static_cast<long>(rows) * columns);
        const std::string quoted = sheet.find(' ') == std::string::npos ? sheet : "'" + sheet + "'";
        // The offsets are relative, so one formula fills the whole mirror. For a query at B2 each
        // mirror cell points one row down and one column right: A1 to B2, C2 to D3. Excel adjusts
        // these references when rows or columns move, which is how the mirror knows where the
        // cells are now.
        EXPECT_TRUE(TellExcel(xlcFormulaFill, Format("=%s!R[%d]C[%d]", quoted.c_str(), firstRow, firstColumn),
                              SheetArea(query.Sheets().mirrorId, {0, rows - 1, 0, columns - 1})));
        // Makes the user's sheet active again, so that the cells a test sets or reads next are not
        // those of a hidden sheet.
        excel.Activate(sheet);
        return query;
    }

    Texts Shown(std::initializer_list<const char*> cells)
    {
        Texts shown;
        for (const char* cell : cells)
            shown.push_back(excel.Shown(cell));
        return shown;
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
    // Declared after excel, so the add-in's objects are destroyed before the spreadsheet.
    AddInObjects objects;
};

} // namespace

TEST_F(PlacedQueries, ClearsTheCellsWhereTheyAreNowAndDeletesTheHiddenSheets)
{
    // Covers B2:D3; A1 and E2 are neighbours that must survive.
    CQueryDoc& query = Place("VNQUERYDOC", 1, 1, 2, 3);
    for (const char* cell : {"A1", "B2", "C2", "D2", "E2", "B3", "C3", "D3"})
        excel.Set(cell, cell);
    // Splits the area: its second row moves to row 4, and the new row 3 between the two is the
    // user's.
    excel.InsertRows(3);
    excel.Set("B3", "mine");
    // The mirror's cells of column C now name no cell; they must not make the clear take A1.
    excel.DeleteColumns(3);

    ASSERT_TRUE(query.DeleteFromWorkbook(KeepMirror::No));
    // With column C gone, D2 has moved to C2 and is cleared, while the neighbour E2 now stands in
    // D2. The text typed in B3 stays because no mirror cell refers to it.
    EXPECT_EQ(Shown({"A1", "B2", "C2", "D2", "B3", "B4", "C4"}), (Texts{"A1", "", "", "E2", "mine", "", ""}));
    EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"});
}

TEST_F(PlacedQueries, ClearsAreasOfMoreCellsThanAReferenceHolds)
{
    // 260 rows of 256 columns are 66560 cells, more than a 16-bit count can hold.
    CQueryDoc& query = Place("VNQUERYDOC", 0, 0, 260, 256);
    for (const char* cell : {"A1", "IV260", "A261", "B130"})
        excel.Set(cell, "x");
    query.ClearArea();
    // IV260 is the last cell of the area and A261 the first one below it. B130 is in the last row
    // of the upper half, where clearing in parts could leave a gap.
    EXPECT_EQ(Shown({"A1", "IV260", "A261", "B130"}), (Texts{"", "", "x", ""}));
}

TEST_F(PlacedQueries, ClearsASheetWithABlankInItsNameInEitherStyle)
{
    excel.AddSheet("My Sheet");
    CQueryDoc& query = Place("VNQUERYDOC", 2, 2, 1, 2, "My Sheet");
    for (const char* cell : {"C3", "D3", "E3"})
        excel.Set(cell, cell);
    TellExcel(xlcOptionsGeneral, 2);
    query.ClearArea();
    EXPECT_EQ(Shown({"C3", "D3", "E3"}), (Texts{"", "", "E3"}));
    // The clear must work in R1C1 style and leave that setting as it was.
    EXPECT_TRUE(excel.App().settings.r1c1);
}

TEST_F(PlacedQueries, FindsTheFirstDataCellWhereTheMirrorSaysItIsNow)
{
    excel.AddSheet("My Sheet");
    // Below the page rows and two across dimensions, right of one down dimension: area row 4, column 1, from C3.
    CQueryDoc& query = Place("VNQUERYDOC", 2, 2, 6, 7, "My Sheet");
    PlaceSalesByTime(query);
    // Reading the mirror means showing it first, and the user has another sheet active; both must
    // be as before afterwards.
    HideSheet(query.Sheets().MirrorSheetName(), true);
    excel.Activate("Sheet1");
    const auto firstDataCell = [&query] {
        // Starting values that no answer below contains, so a result left unset would show.
        std::string sheet = "before";
        int row = -1, column = -1;
        const bool found = GetFirstDataCell(query, sheet, row, column);
        return std::tuple{found, sheet, row, column};
    };
    // Area row 4, column 1 from C3 is D7, which is row 6, column 3 when counted from 0.
    EXPECT_EQ(firstDataCell(), (std::tuple{true, "My Sheet", 6, 3}));
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet1");
    EXPECT_EQ(std::ranges::count(excel.SheetNames(), "(VNQUERYDOC-2)"), 1); // hidden again

    // Two rows inserted above the area and a column left of it, read in either reference style.
    excel.Activate("My Sheet");
    excel.InsertRows(1, 2);
    excel.InsertColumns(1);
    TellExcel(xlcOptionsGeneral, 2);
    EXPECT_EQ(firstDataCell(), (std::tuple{true, "My Sheet", 8, 4}));
    EXPECT_TRUE(excel.App().settings.r1c1);
    TellExcel(xlcOptionsGeneral, 1);

    // The cell's column deleted: the mirror still names the sheet, and no cell.
    excel.DeleteColumns(5);
    // Success with row and column 0 does not mean A1 here: the sheet is known but the cell is
    // gone. A caller has to tell the two apart.
    EXPECT_EQ(firstDataCell(), (std::tuple{true, "My Sheet", 0, 0}));
    // Without a mirror sheet there is nothing to read.
    query.Sheets().name = "VNQUERYDOC_9";
    EXPECT_EQ(firstDataCell(), (std::tuple{false, "", 0, 0}));
}

TEST_F(PlacedQueries, FindsOverlapsWithPlacedQueriesButNotWithTheirNeighbours)
{
    CQueryDoc& placed = Place("VNQUERYDOC", 1, 1, 2, 2); // B2:C3
    CQueryDoc& next = *QueryManager()->GetAt(QueryManager()->Add(std::make_unique<CQueryDoc>(QUERY_NEW)));
    CQueryManager& manager = *QueryManager();
    const IDSHEET sheet = SheetId("Sheet1");

    // True means that the area is free, false that it overlaps. The numbers are first row, last
    // row, first column, last column, all 0-based; C3 is the one shared cell.
    EXPECT_FALSE(manager.CheckOverlap(next, 2, 3, 2, 3, sheet)); // C3:D4
    EXPECT_TRUE(placed.AreaHit());
    EXPECT_TRUE(manager.CheckOverlap(next, 1, 2, 3, 4, sheet)); // D2:E3 touches
    // The mark on the query that was hit lasts only until the next check, which resets it.
    EXPECT_FALSE(placed.AreaHit());
    EXPECT_TRUE(manager.CheckOverlap(next, 1, 2, 1, 2, SheetId("VNQUERYDOC-3")));
    // A query does not collide with its own area, so it can be laid out again in place.
    EXPECT_TRUE(manager.CheckOverlap(placed, 1, 2, 1, 2, sheet)); // itself

    excel.InsertRows(1, 2); // now B4:C5
    EXPECT_TRUE(manager.CheckOverlap(next, 1, 2, 1, 2, sheet));
    // A5:B5 shares B5 with the moved area. The start kept in the layout still says B2, so only the
    // mirror can reveal this overlap.
    EXPECT_FALSE(manager.CheckOverlap(next, 4, 4, 0, 1, sheet));
}

TEST_F(PlacedQueries, ReadsSheetReferencesWithOrWithoutTheSheet)
{
    excel.AddSheet("SHEET2");
    excel.AddSheet("My Sheet");
    excel.Activate("Sheet1");
    const IDSHEET active = SheetId("Sheet1");
    // Without a sheet name, or with a bare exclamation mark, the active sheet is meant. Corners
    // may come in any order: C4:B2 gives rows 1 to 3 and columns 1 to 2.
    const struct
    {
        const char* text;
        std::optional<SheetRange> range;
    } cases[] = {
        {"SHEET2!B3", SheetRange{SheetId("SHEET2"), 2, 2, 1, 1}},
        {"B3", SheetRange{active, 2, 2, 1, 1}},
        {"!B3", SheetRange{active, 2, 2, 1, 1}},
        {"'My Sheet'!C4:B2", SheetRange{SheetId("My Sheet"), 1, 3, 1, 2}},
        {"R3C2", SheetRange{active, 2, 2, 1, 1}},
        {"NOSHEET!B3", std::nullopt},
        {"SHEET2!", std::nullopt},
        {"B3:", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        // Filled with sevens to show that a failed parse resets the range instead of leaving the
        // caller's old values in it.
        SheetRange range{7, 7, 7, 7, 7};
        const bool parsed = ParseSheetReference(text, range);
        EXPECT_EQ(parsed, expected.has_value()) << text;
        const SheetRange wanted = expected.value_or(SheetRange{});
        EXPECT_EQ((std::vector<long long>{static_cast<long long>(range.sheetId), range.firstRow, range.lastRow,
                                          range.firstColumn, range.lastColumn}),
                  (std::vector<long long>{static_cast<long long>(wanted.sheetId), wanted.firstRow, wanted.lastRow,
                                          wanted.firstColumn, wanted.lastColumn}))
            << text;
    }
    SheetRange range;
    EXPECT_TRUE(SheetExists("SHEET2", range));
    EXPECT_FALSE(SheetExists("SHEET3", range));
}

TEST_F(PlacedQueries, ReadsAnAreaInHalvesWhereExcelRefusesItWhole)
{
    // Each value tells its cell: ten times the row, plus 0 for A or 1 for B, so B5 holds 51.
    for (int row = 1; row <= 5; ++row)
        for (const char* column : {"A", "B"})
            excel.Set(column + std::to_string(row), row * 10 + (*column - 'A'));
    const IDSHEET sheet = SheetId("Sheet1");
    const CRangeSnapshot whole(sheet, {0, 4, 0, 1});
    // Set after the first snapshot, which therefore reads its ten cells in one piece. The second
    // has to split them by rows into parts of at most six cells, which makes two chunks.
    excel.App().probe.largestRange = 6;
    const CRangeSnapshot halves(sheet, {0, 4, 0, 1});
    // Ten cells in a single row exceed the limit too, but one row is not divided further: the
    // snapshot holds no chunk and its cells read as null.
    const CRangeSnapshot row(sheet, {0, 0, 0, 9});

    EXPECT_EQ((std::vector<size_t>{whole.ChunkCount(), halves.ChunkCount(), row.ChunkCount()}),
              (std::vector<size_t>{1, 2, 0}));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
        {
            // Stops the test on a null cell, which the next line would dereference.
            ASSERT_TRUE(halves.CellAt(r, c)) << r << c;
            EXPECT_EQ(NumberOf(*halves.CellAt(r, c)), NumberOf(*whole.CellAt(r, c))) << r << c;
        }
    EXPECT_EQ(NumberOf(*halves.CellAt(4, 1)), 51);
    // One row or one column past the area gives null, not a cell of another chunk.
    EXPECT_EQ(halves.CellAt(5, 0), nullptr);
    EXPECT_EQ(halves.CellAt(0, 2), nullptr);
    EXPECT_EQ(row.CellAt(0, 0), nullptr);
    excel.App().probe.refusals.clear();
}
