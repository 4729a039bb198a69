// The first query on a sheet, built through the macro API and run on the server with DEMO. The figures are those of
// the database file.
#include "sheet/api/macro_api.h"
#include "sheet/commands/commands.h"
#include "sheet/commands/reopen_query.h"
#include "sheet/query/sheet_names.h"
#include "sheet/render/copy_values.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/imports.h"
#include "tests/harness/picture.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/fixture/query_client.h"
#include "tests/sheet/render/hand_made_query.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

using spreadsheet::Texts;

namespace
{

// Blocks of `largest` bytes and more (64 MB unless said) cannot be had from this program's allocations, as when the
// process's memory is nearly gone.
class ScarceMemory : Pinned
{
public:
    explicit ScarceMemory(size_t largest = size_t{64} << 20)
    {
        s_allocate = m_allocate.Original<void*(size_t)>();
        s_largest = largest;
    }

private:
    static void* Allocate(size_t size) { return size < s_largest ? s_allocate(size) : nullptr; }

    static inline void* (*s_allocate)(size_t) = nullptr;
    static inline size_t s_largest = 0;
    const ReplacedImport m_allocate{GetModuleHandleA(nullptr), "malloc", reinterpret_cast<void*>(&Allocate)};
};

template <class T>
std::vector<T> Repeated(const std::vector<T>& items, unsigned times)
{
    std::vector<T> repeated;
    for (unsigned n = 0; n < times; ++n)
        repeated.insert(repeated.end(), items.begin(), items.end());
    return repeated;
}

constexpr char DEFINITION_DAMAGED[] = "The definition of the query VNQUERYDOC on its hidden sheet is damaged and "
                                      "cannot be read.  Its cells keep the values they showed; make the query again to "
                                      "refresh them.";

class FirstQuery : public QueryClient
{
protected:
    // This program stands in for the add-in.
    TestLanguageLibrary language{excel};

    static std::string Take(BSTR text)
    {
        std::string taken(reinterpret_cast<const char*>(text), SysStringByteLen(text));
        SysFreeString(text);
        return taken;
    }

    // SALES of DEMO as the cube lays it out: across the measures and TIME, down PRODUCT, page GEOG.
    std::string BuildQuery()
    {
        const std::string id = Take(VNCreateQuery());
        EXPECT_TRUE(VNAddMeasure(id.c_str(), "SALES", "DEMO"));
        EXPECT_TRUE(VNCreateCube(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
        return id;
    }

    // The query at A1 of a sheet of its own, while Sheet1 stays the one the user had.
    std::string PlaceOnMySheet()
    {
        const std::string id = BuildQuery();
        excel.AddSheet("My Sheet");
        EXPECT_TRUE(VNSetStartingCell(id.c_str(), 0, 0, "My Sheet"));
        EXPECT_TRUE(VNRunQuery(id.c_str()));
        return id;
    }

    // Saves the workbook, forgets every query, and opens the workbook again on Sheet1.
    void Reopen(const TemporaryDirectory& directory)
    {
        excel.Save(directory.Path("plan.book"));
        QueryManager()->CloseAll();
        excel.Open(directory.Path("plan.book"));
        excel.Activate("Sheet1");
    }
};

} // namespace

TEST_F(FirstQuery, BuildsRunsAndRendersAQueryAndShowsThePagesItsControlChooses)
{
    const std::string id = BuildQuery();
    EXPECT_EQ(id, "VNQUERYDOC");
    EXPECT_FALSE(VNAddMeasure(id.c_str(), "SALES", ""));
    EXPECT_FALSE(VNAddMeasure(id.c_str(), "sales", "DEMO"));
    EXPECT_FALSE(VNAddMeasure("NOSUCHQUERY", "SALES", "DEMO"));
    EXPECT_FALSE(VNAddMeasure(id.c_str(), "SALES", "NOSUCHDB"));
    client.Host().TakeShownErrors();
    const spreadsheet::Settings before = excel.App().settings;
    ASSERT_TRUE(VNRunQuery(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
    EXPECT_EQ(excel.App().settings, before);

    EXPECT_EQ(excel.Rows("A3:C6"), (Texts{"|Sales|", "|Year 1996|Year 1997", "Camping equipment|294932.50|57524.50",
                                          "Sporting goods|168212.00|30926.00"}));
    EXPECT_EQ(excel.FormatOf("B5"), "0.00");
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!B5");
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").items, (Texts{"Eastern region", "Western region"}));
    excel.Show();
    SaveWindowPicture(excel.WindowHandle(), "sheet_first_query");

    EXPECT_EQ(excel.Pick("VNQUERYDOC_3", "Western region"), spreadsheet::Value(true));
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(QueryManager()->FindOrLoadQuery(id)->Members()[3].currentMember, 1);
    EXPECT_EQ(excel.App().settings, before);

    // An edit that the user keeps puts the control back on its page.
    excel.Set("C6", 5);
    DialogScript dialogs;
    dialogs.Answer(IDNO);
    EXPECT_EQ(excel.Pick("VNQUERYDOC_3", "Eastern region"), spreadsheet::Value(false));
    EXPECT_EQ(dialogs.ShownTexts(),
              Texts{"You have changed one or more cells in this query.  Proceed with operation and lose changes? "});
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").chosen, 1);
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"259995.00|49667.50", "196556.50|5.00"}));
    EXPECT_EQ(excel.App().settings, before);
}

TEST_F(FirstQuery, MovesADimensionAndRendersAgainInItsPlace)
{
    const std::string id = BuildQuery();
    // The measure is built by its name, whatever its label says.
    QueryManager()->FindOrLoadQuery(id)->Measures().labels[0] = "Units";
    ASSERT_TRUE(VNCreateCube(id.c_str()));
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    EXPECT_TRUE(VNSetDimensionEdge(id.c_str(), "PRODUCT", 0, 1, TRUE));
    EXPECT_FALSE(VNSetDimensionEdge(id.c_str(), "NOSUCH", 0, 1, TRUE));
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    EXPECT_EQ(excel.Rows("A3:C6"), (Texts{"|Sales|", "|Camping equipment|Sporting goods",
                                          "Year 1996|294932.50|168212.00", "Year 1997|57524.50|30926.00"}));
    EXPECT_EQ(excel.Shown("A7"), "");

    EXPECT_TRUE(VNSetScript(id.c_str(), "PRODUCT", "LIMIT PRODUCT TO 'CAMPING'", ""));
    EXPECT_FALSE(VNSetScript(id.c_str(), "NOSUCH", "", ""));
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    EXPECT_EQ(excel.Rows("A3:C6"),
              (Texts{"|Sales|", "|Camping equipment|", "Year 1996|294932.50|", "Year 1997|57524.50|"}));

    // Removing the only measure leaves nothing to build a cube of.
    EXPECT_TRUE(VNRemoveMeasure(id.c_str(), "SALES"));
    EXPECT_FALSE(VNRemoveMeasure(id.c_str(), "SALES"));
    EXPECT_FALSE(VNCreateCube(id.c_str()));
    EXPECT_FALSE(QueryManager()->FindOrLoadQuery(id)->Cube().HasCube());
}

TEST_F(FirstQuery, DrillsALabelAndKeepsTheAreaInPlace)
{
    const std::string id = BuildQuery();
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    excel.Select("A5");
    ASSERT_EQ(fDrill(), 1) << testing::PrintToString(client.Host().TakeShownErrors());
    // The children add up to their parent.
    EXPECT_EQ(excel.Rows("A5:C10"),
              (Texts{"Camping equipment|294932.50|57524.50", "Tents|131850.00|25420.00", "Canoes|133560.00|25500.00",
                     "Children's backpacks|29522.50|6604.50", "Sporting goods|168212.00|30926.00", "||"}));
    // The definition follows the drill.
    EXPECT_EQ(excel.Get("VNQUERYDOC!H2"), spreadsheet::Value(2.0));
}

TEST_F(FirstQuery, PlacesAQueryOnASheetWithABlankInItsNameInR1C1Style)
{
    excel.AddSheet("My Sheet");
    TellExcel(xlcOptionsGeneral, 2);
    const std::string id = BuildQuery();
    EXPECT_TRUE(VNSetStartingCell(id.c_str(), 2, 1, "My Sheet"));
    EXPECT_EQ(QueryManager()->FindOrLoadQuery(id)->Layout().StartCellText(), "My Sheet!R3C2");
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    EXPECT_EQ(excel.Rows("My Sheet!B7:D8"),
              (Texts{"Camping equipment|294932.50|57524.50", "Sporting goods|168212.00|30926.00"}));
    EXPECT_TRUE(excel.App().settings.r1c1);
    EXPECT_EQ(excel.Rows("Sheet1!A1:C8"), Texts(8, "||"));
    // A double-click on the query's own cells reaches the add-in, and one on the sheet it came from does not.
    EXPECT_EQ(excel.Book().SheetNamed("My Sheet").doubleClickMacro, "vnDblClick");
    EXPECT_EQ(excel.Book().SheetNamed("Sheet1").doubleClickMacro, "");
}

TEST_F(FirstQuery, MovesToTheSheetOfANewStartCellAndLeavesNothingBehind)
{
    const std::string id = BuildQuery();
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    excel.AddSheet("Sheet2");
    excel.Activate("Sheet1");
    ASSERT_TRUE(VNSetStartingCell(id.c_str(), 1, 1, "Sheet2"));
    ASSERT_TRUE(VNRunQuery(id.c_str()));

    EXPECT_EQ(excel.Rows("Sheet2!B6:D6"), Texts{"Camping equipment|294932.50|57524.50"});
    EXPECT_EQ(excel.Rows("Sheet1!A1:C6"), Texts(6, "||"));
    EXPECT_TRUE(excel.Book().SheetNamed("Sheet1").controls.empty());
    EXPECT_EQ(excel.Book().SheetNamed("Sheet2").controls.size(), 1u);
    EXPECT_EQ(excel.Book().SheetNamed("Sheet2").doubleClickMacro, "vnDblClick");
}

TEST_F(FirstQuery, RefusesAStartCellThatCannotHoldItAndLeavesTheCells)
{
    const std::string placed = BuildQuery();
    ASSERT_TRUE(VNRunQuery(placed.c_str()));
    const Texts cells = excel.Rows("A1:C8");

    const std::string other = BuildQuery();
    {
        DialogScript dialogs;
        dialogs.Answer(IDOK).Answer(IDOK);
        EXPECT_FALSE(VNSetStartingCell(other.c_str(), 4, 2, "Sheet1"));
        EXPECT_FALSE(VNSetStartingCell(other.c_str(), 0, 254, "Sheet1"));
        EXPECT_EQ(dialogs.ShownTexts(), (Texts{"Placing this query at Sheet1!C5 will overlap existing queries.  Please "
                                               "reenter the starting cell.",
                                               "There is not enough room at this reference to display the query."}));
    }
    EXPECT_EQ(excel.Rows("A1:C8"), cells);

    // Right beside the other.
    EXPECT_TRUE(VNSetStartingCell(other.c_str(), 0, 3, "Sheet1"));
    ASSERT_TRUE(VNRunQuery(other.c_str()));
    EXPECT_EQ(excel.Rows("A1:C8"), cells);
    EXPECT_EQ(excel.Rows("D5:F5"), Texts{"Camping equipment|294932.50|57524.50"});
}

TEST_F(FirstQuery, ReadsItsDefinitionBackAfterTheWorkbookIsReopened)
{
    TemporaryDirectory directory;
    const std::string id = PlaceOnMySheet();
    excel.Pick("VNQUERYDOC_3", "Western region");
    Reopen(directory);
    excel.Set("My Sheet!B5", 1);

    CQueryDoc* const query = QueryManager()->FindOrLoadQuery(id);
    ASSERT_NE(query, nullptr) << testing::PrintToString(client.Host().TakeShownErrors());
    EXPECT_TRUE(query->Definition().LoadedFromSheet());
    EXPECT_EQ(query->Definition().SaveCount(), 1);
    EXPECT_EQ(query->Layout().PageOffset(), 4);
    EXPECT_EQ(query->Measures().names, Names{"SALES"});
    EXPECT_EQ(query->Measures().databases, Names{"DEMO"});
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet1");
    CopyValuesToSheet(*query, CellFormats::Keep);
    EXPECT_EQ(excel.Rows("My Sheet!B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));

    // Once after reading back, a page change asks whether selections whose length changed may be taken anew.
    SetSelectedCount(*query, 2, 5);
    excel.Activate("My Sheet");
    DialogScript dialogs;
    dialogs.Answer(IDNO);
    EXPECT_EQ(excel.Pick("VNQUERYDOC_3", "Eastern region"), spreadsheet::Value(true));
    EXPECT_EQ(dialogs.ShownTexts(), Texts{"The length of one or more selections in this query has changed since the "
                                          "last session.  Overwrite this query using new selections and lose "
                                          "formatting changes?"});
    EXPECT_EQ(excel.ControlNamed("VNQUERYDOC_3").chosen, 1);
    EXPECT_EQ(excel.Rows("My Sheet!B5:C6"), (Texts{"259995.00|49667.50", "196556.50|36108.50"}));
    EXPECT_EQ(excel.Pick("VNQUERYDOC_3", "Eastern region"), spreadsheet::Value(true));
    EXPECT_EQ(excel.Rows("My Sheet!B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
}

TEST_F(FirstQuery, ReadsBackOntoItsOwnSheetAfterTheAreasFirstRowWasDeleted)
{
    TemporaryDirectory directory;
    const std::string id = PlaceOnMySheet();
    // The row above the page controls goes, and with it what the mirror's first cell named.
    excel.Activate("My Sheet");
    excel.DeleteRows(1);
    Reopen(directory);

    CQueryDoc* const query = QueryManager()->FindOrLoadQuery(id);
    ASSERT_NE(query, nullptr) << testing::PrintToString(client.Host().TakeShownErrors());
    EXPECT_EQ(query->Layout().StartRef().sheetId, SheetIdByName("My Sheet"));
    EXPECT_EQ(excel.Book().SheetNamed("My Sheet").doubleClickMacro, "vnDblClick");
    EXPECT_EQ(excel.Book().SheetNamed("Sheet1").doubleClickMacro, "");
    EXPECT_EQ(excel.ActiveSheet().name, "Sheet1");
    CopyValuesToSheet(*query, CellFormats::Keep);
    EXPECT_EQ(excel.Rows("My Sheet!B4:C5"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    EXPECT_EQ(excel.Rows("Sheet1!A1:C6"), Texts(6, "||"));
}

TEST_F(FirstQuery, GivesUpADefinitionWhoseDatabaseIsGone)
{
    const std::string id = BuildQuery();
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    // The database's path is the one text of column B that names DEMO's file.
    int row = 2;
    while (excel.Shown("VNQUERYDOC!B" + std::to_string(row)).find("DEMO") == std::string::npos)
        ASSERT_LT(++row, 1000);
    QueryManager()->CloseAll();

    // A definition that names another query is no definition of this one, nor is one whose data block holds more
    // values than its members make, nor one without its version text, nor one whose count of databases or of deleted
    // labels is no whole number the sheet could hold; the user is told each time.
    for (const auto& [cell, value] :
         {std::pair<std::string, spreadsheet::Value>{"VNQUERYDOC!B3", std::string("VNQUERYDOC_7")},
          {"VNQUERYDOC!E2", 200.0},
          {"VNQUERYDOC!B2", spreadsheet::Empty{}},
          {"VNQUERYDOC!B2", 2.1},
          {"VNQUERYDOC!B" + std::to_string(row - 1), 1.5},
          {"VNQUERYDOC!G2", 1e10}})
    {
        const spreadsheet::Value kept = excel.Get(cell);
        excel.Set(cell, value);
        DialogScript dialogs;
        dialogs.Answer(IDOK);
        EXPECT_EQ(QueryManager()->FindOrLoadQuery(id), nullptr) << cell;
        EXPECT_EQ(dialogs.ShownTexts(), Texts{DEFINITION_DAMAGED}) << cell;
        excel.Set(cell, kept);
    }

    excel.Set("VNQUERYDOC!B" + std::to_string(row), "C:\\Nowhere\\GONE.DB");

    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_EQ(QueryManager()->FindOrLoadQuery(id), nullptr);
    EXPECT_EQ(dialogs.ShownTexts(), Texts{"The Add-In attempted to read from database C:\\Nowhere\\GONE.DB.  Please "
                                          "ensure a copy of this database is available in the location shown and "
                                          "reopen the document."});
    EXPECT_EQ(QueryManager()->GetCount(), 0);

    // The databases named before a damaged cell are attached first: one that is gone is what the user is told.
    excel.Set("VNQUERYDOC!B" + std::to_string(row + 1), "damaged");
    DialogScript again;
    again.Answer(IDOK);
    EXPECT_EQ(QueryManager()->FindOrLoadQuery(id), nullptr);
    ASSERT_EQ(again.ShownTexts().size(), 1u);
    EXPECT_EQ(again.ShownTexts()[0].substr(0, 41), "The Add-In attempted to read from databas");
    client.Host().TakeShownErrors();
}

TEST_F(FirstQuery, KeepsTheDeletedLabelsOfAnOpenQueryWhoseDefinitionCannotBeReadAgain)
{
    const std::string id = BuildQuery();
    ASSERT_TRUE(VNRunQuery(id.c_str()));
    CQueryDoc& query = *QueryManager()->FindOrLoadQuery(id);
    query.AddDeletedLabel(Texts{"PRODUCT"}, Texts{"TENTS"});

    // A command reads a definition saved since again; one that cannot be read leaves the labels that the user deleted,
    // which are saved with the query's next render. Here the dimension count, an edge's name, the data block's count.
    for (const char* cell : {"VNQUERYDOC!C2", "VNQUERYDOC!D2", "VNQUERYDOC!E2"})
    {
        const spreadsheet::Value kept = excel.Get(cell);
        excel.Set(cell, true);
        DialogScript dialogs;
        dialogs.Answer(IDOK);
        EXPECT_FALSE(ReopenQuery(query)) << cell;
        EXPECT_EQ(dialogs.ShownTexts(), Texts{DEFINITION_DAMAGED}) << cell;
        ASSERT_EQ(query.DeletedLabels().size(), 1u) << cell;
        EXPECT_EQ(query.DeletedLabels()[0].memberNames, Texts{"TENTS"}) << cell;
        excel.Set(cell, kept);
    }
}

TEST_F(FirstQuery, DiscardsAQueryWhoseRunFails)
{
    const std::string id = BuildQuery();
    WireProbe wire;
    // Only the run itself fetches the measure.
    wire.ScriptError("fetch SALES", "The server refuses.");
    EXPECT_FALSE(VNRunQuery(id.c_str()));
    EXPECT_EQ(QueryManager()->GetCount(), 0);
    EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"});
    EXPECT_EQ(excel.Rows("A1:C6"), Texts(6, "||"));
    client.Host().TakeShownErrors();
}

TEST_F(FirstQuery, GivesUpAResultWhoseDataCannotBeHeldAndSaysSo)
{
    const std::string id = BuildQuery();
    // Each dimension but the measures gets `factor` times its members: 8 million values, more than the memory left,
    // or 8 billion, more than can be counted.
    for (const unsigned factor : {100u, 1000u})
    {
        WireProbe wire;
        wire.ChangeReplies("fetch SALES", [factor](wire::Reply& reply) {
            for (wire::Result& result : reply.results)
            {
                for (wire::Axis& axis : result.axes)
                {
                    if (axis.name == "VN_MEASUREDIM")
                        continue;
                    axis.size *= factor;
                    if (result.labeled)
                    {
                        axis.members = Repeated(axis.members, factor);
                        result.cells = Repeated(result.cells, factor);
                    }
                }
            }
        });
        const ScarceMemory scarce;
        DialogScript dialogs;
        dialogs.Answer(IDOK);
        EXPECT_FALSE(VNRunQuery(id.c_str())) << factor;
        EXPECT_EQ(dialogs.ShownTexts(),
                  Texts{"There is not enough memory to properly display this query.  This is most likely due to the "
                        "large number of strings contained in the query."})
            << factor;
        ASSERT_EQ(QueryManager()->GetCount(), 1);
        EXPECT_FALSE(QueryManager()->GetAt(0)->Result()) << factor;
        EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"}) << factor;
    }

    // The add-in goes on, and the same query fits once the server answers as usual.
    EXPECT_TRUE(VNRunQuery(id.c_str()));
    EXPECT_EQ(excel.Rows("B5:C5"), Texts{"294932.50|57524.50"});
}

TEST_F(FirstQuery, GivesUpAFetchWhoseCellMapCannotBeHeld)
{
    BuildQuery();
    ASSERT_EQ(QueryManager()->GetCount(), 1);
    CQueryDoc& document = *QueryManager()->GetAt(0);
    // One year and one region, but PRODUCTS data rows: each row takes more room in the cell map, one entry per column
    // of the area, than in the data block, which holds its one value.
    constexpr unsigned PRODUCTS = 2000;
    WireProbe wire;
    wire.ChangeReplies("fetch SALES", [](wire::Reply& reply) {
        wire::Result& data = reply.results.front();
        unsigned rows = 1;
        for (wire::Axis& axis : data.axes)
        {
            if (axis.name == "VN_MEASUREDIM")
                continue;
            axis.size = axis.name == "PRODUCT" ? PRODUCTS : 1;
            rows *= axis.size;
        }
        data.cells.assign(size_t{rows} * data.columns, wire::Cell::Decimal(1));
    });
    ASSERT_TRUE(document.RunQuery());
    document.ComputeLayout();
    ASSERT_EQ(document.Layout().DataRows(), PRODUCTS);
    ASSERT_EQ(document.Data().CellCount(), PRODUCTS);
    const size_t cellMap =
        size_t{PRODUCTS} * (document.Edges().DownCount() + document.Layout().DataColumns()) * sizeof(CellMapEntry);
    const size_t dataBlock = (size_t{PRODUCTS} + 1) * sizeof(DataCell);
    ASSERT_LT(dataBlock, cellMap);

    {
        const ScarceMemory scarce((dataBlock + cellMap) / 2);
        EXPECT_FALSE(document.FetchDataBlock());
    }
    EXPECT_FALSE(document.Data().IsFetched());
    EXPECT_EQ(document.Data().MapSize(), 0u);
    EXPECT_FALSE(document.Result());
}

TEST_F(FirstQuery, ShowsTextsDatesAndMissingValuesInTheirFormats)
{
    const std::string id = Take(VNCreateQuery());
    ASSERT_TRUE(VNAddMeasure(id.c_str(), "SKU", "DEMO"));
    ASSERT_TRUE(VNAddMeasure(id.c_str(), "LAUNCH", "DEMO"));
    ASSERT_TRUE(VNCreateCube(id.c_str()));
    // With two measures they go down; PRODUCT is across.
    ASSERT_TRUE(VNSetScript(id.c_str(), "PRODUCT", "LIMIT PRODUCT TO 'CAMPING' 'KID\\'S PACKS'", ""));
    ASSERT_TRUE(VNRunQuery(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
    // A cell's date is the server's day number plus one, which Excel shows a day early: 1 March 1988 as 2/29/88.
    EXPECT_EQ(excel.Rows("A1:C3"), (Texts{"|Camping equipment|Children's backpacks", "Stock number|NA|KP-15",
                                          "Launch date|2/29/88|3/31/96"}));
    EXPECT_EQ(excel.FormatOf("C3"), "m/d/yy");
    EXPECT_EQ(excel.FormatOf("C2"), "General");

    // The member with an apostrophe comes back from the definition as it went in.
    QueryManager()->CloseAll();
    const CQueryDoc* const query = QueryManager()->FindOrLoadQuery(id);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->Members()[0].memberNames, (Names{"CAMPING", "KID'S PACKS"}));
}

TEST_F(FirstQuery, TakesEachNameFromTheFirstAttachedDatabaseThatHasIt)
{
    // The dictionary and the server know an object by its name alone, so with two databases that use the same names
    // the one attached first gives the measure and its dimension, whichever database the measure was added from. The
    // query still reports the database it was given.
    client.Server().AddDatabase("EARLIER", "database 'Earlier'\n"
                                           "dimension D1 text 'Dimension 1'\n"
                                           "member 'D1M1' 'D1 member 1'\n"
                                           "member 'D1M2' 'D1 member 2'\n"
                                           "variable M1 decimal 'Measure 1' D1\n"
                                           "row 1 2\n");
    client.Server().AddDatabase("LATER", "database 'Later'\n"
                                         "dimension D1 text 'Dimension 1'\n"
                                         "member 'D1M1' 'D1 member 1'\n"
                                         "variable M1 decimal 'Measure 1' D1\n"
                                         "row 10\n"
                                         "variable N1 decimal 'Measure 2' D1\n"
                                         "row 20\n");
    ASSERT_TRUE(session.AttachDatabase("EARLIER", ChangeLogging::NotLogged));
    ASSERT_TRUE(session.AttachDatabase("LATER", ChangeLogging::NotLogged));

    // N1 is LATER's alone, but is read over EARLIER's D1, whose second member LATER lacks.
    const struct
    {
        const char* measure;
        const char* sheet;
        Texts rows;
    } cases[] = {
        {"M1", "Shared", {"|D1M1|D1M2", "Measure 1|1.00|2.00"}},
        {"N1", "Own", {"|D1M1|D1M2", "Measure 2|20.00|NA"}},
    };
    for (const auto& [measure, sheet, rows] : cases)
    {
        const std::string id = Take(VNCreateQuery());
        ASSERT_TRUE(VNAddMeasure(id.c_str(), measure, "LATER")) << measure;
        ASSERT_TRUE(VNCreateCube(id.c_str())) << measure;
        excel.AddSheet(sheet);
        ASSERT_TRUE(VNSetStartingCell(id.c_str(), 0, 0, sheet)) << measure;
        ASSERT_TRUE(VNRunQuery(id.c_str())) << testing::PrintToString(client.Host().TakeShownErrors());
        EXPECT_EQ(excel.Rows(std::string(sheet) + "!A1:C2"), rows) << measure;
        EXPECT_EQ(Take(VNGetMeasureDatabase(2, 2, sheet, 0, FALSE)), "LATER") << measure;
    }
}
