// The commands on a query of DEMO placed on the sheet, through the real libraries and the server.
#include <gtest/gtest.h>

#include "sheet/api/macro_api.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/changed_cell_scan.h"
#include "sheet/commands/commands.h"
#include "sheet/commands/workbook_scan.h"
#include "sheet/query/changed_cell.h"
#include "sheet/render/render.h"
#include "sheet/render/worksheet_functions.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/imports.h"
#include "tests/host_fixture/selector_answers.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/fixture/query_client.h"

using spreadsheet::Texts;

// The spreadsheet calls the worksheet functions through exports of this program, loaded as its add-in.
extern "C" {
// Exported so that a formula on the sheet can reach the function linked into this program. The
// export's name must match the one the Commands constructor registers.
__declspec(dllexport) LPXLOPER WINAPI CommandsGetDataCell(long index, const char* queryName)
{
    return vnGetDataCell(index, queryName);
}

__declspec(dllexport) LPXLOPER WINAPI CommandsGetDimLabel(short dimension, long member, const char* queryName)
{
    return vnGetDimLabel(dimension, member, queryName);
}
}

namespace
{

// Counts the beeps of this program, in which the add-in's commands run.
class Beeps : Pinned
{
public:
    // The count is static because the replacement has to be a plain function. Each new object
    // starts it at zero, so two objects alive together would share one count.
    Beeps() { s_count = 0; }
    int Count() const { return s_count; }

private:
    static BOOL WINAPI Beep(UINT)
    {
        ++s_count;
        return TRUE;
    }

    static inline int s_count = 0;
    // Replaces the import of this program's own module, so a beep raised from inside another
    // library is not counted.
    const ReplacedImport m_beep{GetModuleHandleA(nullptr), "MessageBeep", reinterpret_cast<void*>(&Beep)};
};

class Commands : public QueryClient
{
protected:
    explicit Commands(const char* measures = "SALES")
    {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, path, sizeof path);
        UseLanguageLibrary();
        spreadsheet::AddIn& addIn = excel.App().addIn;
        // The order matters: this program has to be loaded as the add-in before its exports can be
        // registered, and both functions must be registered before PlaceQuery writes formulas that
        // call them.
        addIn.Unload();
        addIn.Load(path);
        addIn.Register("CommandsGetDataCell", "RJC!#", "vnGetDataCell");
        addIn.Register("CommandsGetDimLabel", "RIJC!#", "vnGetDimLabel");

        query = &PlaceQuery(measures, "A1");
    }

    // Places a query of `measures` at `cell` of the active sheet.
    CQueryDoc& PlaceQuery(const char* measures, const char* cell)
    {
        excel.Select(cell);
        // The new query stays with the query manager; the caller gets a reference to it, not a
        // copy. The expectations below do not stop the function, so a step that fails is reported
        // and the later ones still run.
        CQueryDoc& placed = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
        EXPECT_TRUE(placed.Cube().CreateCube(measures));
        placed.RefreshDimensionsAndMeasures();
        EXPECT_TRUE(placed.SetStartCell(cell));
        placed.CheckSelectionLengths(SelectionLengths::Store);
        EXPECT_TRUE(placed.RunQuery());
        EXPECT_TRUE(WriteFormulas(placed, false, nullptr));
        return placed;
    }

    // As another client sees the value of a data cell (row and column within the data block): what is committed.
    std::string Committed(int row, int column)
    {
        std::string reference, database;
        int flag = 0;
        // Row and column count from zero within the data block: for the query at A1, (0, 0) is B5
        // and (1, 1) is C6. The cell is turned into an expression the server can fetch.
        EXPECT_TRUE(BuildCellQDR(*query, row, column, reference, database, flag, FALSE));
        // A fresh connection for each call has its own attachment of DEMO, so it cannot see what
        // this program's session has written but not committed.
        return ServerConnection(client.Server().Binding()).Ask("DTB ATTACH DEMO; fetch " + reference);
    }

    // Runs a command on a cell, and checks that Excel is left as it was found.
    int RunOn(const char* cell, int(WINAPI* command)())
    {
        excel.Select(cell);
        // Taken after the selection and just before the command, so a difference comes from the
        // command itself. The comparison is also made when the command answers 0.
        const spreadsheet::Settings before = excel.App().settings;
        const std::string sheet = excel.ActiveSheet().name;
        const int result = command();
        EXPECT_EQ(excel.App().settings, before) << cell;
        EXPECT_EQ(excel.ActiveSheet().name, sheet) << cell;
        return result;
    }

    // Runs a command that the hook HOOK_REFUSE turns down: the command answers false and shows the hook's reason.
    void ExpectRefused(const char* cell, int(WINAPI* command)())
    {
        DialogScript dialogs;
        // Exactly one message is expected. A command that also asked a question of its own would
        // show a second text and fail the comparison below.
        dialogs.Answer(IDOK);
        EXPECT_EQ(RunOn(cell, command), 0);
        EXPECT_EQ(dialogs.ShownTexts(), Texts{"The books are closed."});
    }

    // Run Wizard from the menu, on a cell of the placed query, opens on a new query whatever ran before it. The
    // wizard's steps cannot open in this program, so it ends as cancelled and the new query goes again.
    void ExpectTheMenuWizardOnANewQuery()
    {
        excel.Select("B5");
        // Serves as a marker: if the wizard opened on this query, the step would no longer be 0
        // afterwards. The unchanged count shows that the new query was removed again.
        query->Wizard().step = 0;
        const int queries = QueryManager()->GetCount();
        EXPECT_EQ(fShowDialog(0), 1);
        EXPECT_EQ(query->Wizard().step, 0) << "opened on the query under the cell";
        EXPECT_EQ(QueryManager()->GetCount(), queries);
    }

    // Points at a query held by the query manager, so it is dead once that query is deleted or
    // CloseAll has run. Tests that do either fetch it again or clear it.
    CQueryDoc* query = nullptr;
};

// The cells A1:D7 as shown, one text per row with bars between the cells. Column D and row 7 lie
// beside the query and are included so that anything written too far shows up. Rows 1 and 2 show
// no text, although the page control lies over B2.
const Texts PLACED = {"|||",
                      "|||",
                      "|Sales||",
                      "|Year 1996|Year 1997|",
                      "Camping equipment|294932.50|57524.50|",
                      "Sporting goods|168212.00|30926.00|",
                      "|||"};

} // namespace

TEST_F(Commands, RefreshAsksBeforeItOverwritesTypedValues)
{
    excel.Set("B5", 12);
    DialogScript dialogs;
    // No comes first and must keep the typed 12 and answer 0. Yes then fetches the area again and
    // answers 1.
    dialogs.Answer(IDNO).Answer(IDYES);
    EXPECT_EQ(RunOn("C6", fRefreshData), 0);
    EXPECT_EQ(excel.Shown("B5"), "12.00");
    EXPECT_EQ(RunOn("C6", fRefreshData), 1);
    EXPECT_EQ(
        dialogs.ShownTexts(),
        (Texts(2, "You have changed one or more cells in this query.  Proceed with operation and lose changes? ")));
    EXPECT_EQ(excel.Rows("A1:D7"), PLACED);
    // F20 lies in no query, so there is nothing to refresh.
    EXPECT_EQ(RunOn("F20", fRefreshData), 0);
}

TEST_F(Commands, RefreshShowsOtherMembersAndAsksWhenTheirNumberChanged)
{
    // Two products replace two products. The number of rows stays the same, so the refresh goes
    // ahead without a question; the question comes further down, when three replace two.
    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'TENTS' 'KID\\'S PACKS'");
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    EXPECT_EQ(excel.Rows("A5:C6"), (Texts{"Tents|131850.00|25420.00", "Children's backpacks|29522.50|6604.50"}));
    // A write goes to the member now shown, whose name has an apostrophe.
    excel.Set("B6", 30000);
    EXPECT_EQ(RunOn("B6", fUpdate), 1);
    EXPECT_EQ(RunOn("B6", fCommit), 1);
    EXPECT_EQ(Committed(1, 0), "30000");

    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'TENTS' 'CANOES' 'RACQUETS'");
    DialogScript dialogs;
    dialogs.Answer(IDNO).Answer(IDYES);
    EXPECT_EQ(RunOn("B5", fRefreshData), 0);
    // After No the sheet keeps the old pair of products, with the 30000 just committed, and row 7
    // stays empty. The new selection is not lost: Yes to the next refresh shows its three members.
    EXPECT_EQ(excel.Rows("A5:C7"), (Texts{"Tents|131850.00|25420.00", "Children's backpacks|30000.00|6604.50", "||"}));
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    EXPECT_EQ(excel.Rows("A5:A7"), (Texts{"Tents", "Canoes", "Racquets"}));
    EXPECT_EQ(dialogs.ShownTexts().size(), 2u);
}

TEST_F(Commands, RefreshOffersThePageMembersNowSelected)
{
    // The control takes its name from the query's own sheet. Its list must follow the selection
    // even though the refresh was started from a data cell.
    const std::string control = query->Sheets().name + "_3";
    EXPECT_EQ(excel.ControlNamed(control).items, (Texts{"Eastern region", "Western region"}));
    Select(*query, EDGE_PAGE, 0, "LIMIT GEOG TO 'BOSTON' 'ATLANTA'");
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    EXPECT_EQ(excel.ControlNamed(control).items, (Texts{"Boston", "Atlanta"}));
}

TEST_F(Commands, ARunThatFailsLeavesTheAreaAndAnswersFalse)
{
    WireProbe probe;
    // Makes the server answer with an error where a request contains this text. The sheet must
    // still show the earlier area, so nothing may be cleared before the run has succeeded.
    probe.ScriptError("using <", "The server has gone.");
    EXPECT_EQ(RunOn("B5", fRefreshData), 0);
    EXPECT_FALSE(client.Host().TakeShownErrors().empty());
    EXPECT_EQ(excel.Rows("A1:D7"), PLACED);

    probe.ScriptError("using <", "The server has gone.");
    EXPECT_EQ(RunOn("A5", fDrill), 0);
    EXPECT_FALSE(client.Host().TakeShownErrors().empty());
}

// A member that drills but whose drill the server then refuses has failed: no Selector, as for a leaf, and no success.
TEST_F(Commands, ADrillThatFailsOnTheServerAnswersFalseWithoutTheSelector)
{
    // The drill is broken at two different requests, one in each pass. Each pass has its own probe
    // and Selector script, so nothing carries over from the first failure to the second.
    for (const char* failing : {".DRILL(", "VIEWDRILL"})
    {
        SCOPED_TRACE(failing);
        WireProbe probe;
        SelectorAnswers answers;
        probe.ScriptError(failing, "The server has gone.");
        EXPECT_EQ(RunOn("A5", fDrill), 0);
        EXPECT_FALSE(client.Host().TakeShownErrors().empty());
        EXPECT_TRUE(answers.Runs().empty());
        EXPECT_EQ(excel.Rows("A1:D7"), PLACED);
    }
}

TEST_F(Commands, WritesCommitsAndRollsBack)
{
    excel.Set("B5", 300000);
    // Emptying a cell is a change too: it is written as a missing value and shown as NA.
    excel.Type("C6", "");
    EXPECT_EQ(RunOn("D9", fUpdate), 0); // outside the query
    EXPECT_EQ(RunOn("A1", fUpdate), 1);
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"300000.00|57524.50", "168212.00|NA"}));
    // The write is visible on the sheet, but another client still reads the old number until the
    // commit.
    EXPECT_EQ(Committed(0, 0), "294932.5");
    EXPECT_EQ(RunOn("B5", fCommit), 1);
    EXPECT_EQ(Committed(0, 0), "300000");
    EXPECT_EQ(Committed(1, 1), "NA");

    excel.Set("C5", 1);
    EXPECT_EQ(RunOn("C5", fUpdate), 1);
    EXPECT_EQ(excel.Shown("C5"), "1.00");
    EXPECT_EQ(RunOn("C5", fRollback), 1);
    // Rollback returns to the last commit, not to the first fetch: B5 keeps the committed 300000
    // while the uncommitted 1 in C5 gives way to 57524.50.
    EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"300000.00|57524.50", "168212.00|NA"}));
    EXPECT_EQ(Committed(0, 1), "57524.5");
}

TEST_F(Commands, RollbackLeavesAQueryThatWasNeverPlacedAlone)
{
    const char* const counted = VNMCreateQuery();
    // The text is counted: its first byte is the length and the characters follow. Without the
    // unsigned cast a length above 127 would turn negative where char is signed.
    const std::string id(counted + 1, static_cast<unsigned char>(counted[0]));
    ASSERT_TRUE(VNAddMeasure(id.c_str(), "SALES", "DEMO"));
    ASSERT_TRUE(VNCreateCube(id.c_str()));
    const Texts sheets = excel.SheetNames();
    excel.Set("B5", 1);
    // The write goes to the placed query, so there is something to roll back while the second
    // query has a cube but no place on the sheet. That one must cause no message and no new sheet.
    EXPECT_EQ(RunOn("B5", fUpdate), 1);

    DialogScript dialogs;
    EXPECT_EQ(RunOn("B5", fRollback), 1);
    EXPECT_EQ(dialogs.ShownTexts(), Texts{});
    EXPECT_EQ(excel.SheetNames(), sheets);
    EXPECT_EQ(excel.Rows("A1:D7"), PLACED);
}

TEST_F(Commands, ACommitThatThePreCommitHookRefusesAnswersFalse)
{
    excel.Set("B5", 300000);
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    ASSERT_TRUE(VNSetPreCommitCommand("HOOK_REFUSE"));
    // The hook text is static and outlives the fixture, so without this it would refuse commits in
    // later tests as well.
    const ScopeExit restore([] { VNSetPreCommitCommand(""); });
    ExpectRefused("B5", fCommit);
    EXPECT_EQ(Committed(0, 0), "294932.5");
    VNSetPreCommitCommand("");
    // No second fUpdate is needed: the refused commit left the 300000 pending in the session, and
    // this one saves it.
    EXPECT_EQ(RunOn("B5", fCommit), 1);
    EXPECT_EQ(Committed(0, 0), "300000");
}

TEST_F(Commands, AWriteTheServerRefusesLeavesTheTypedValues)
{
    WireProbe probe;
    // An assignment contains an equals sign, so this makes the write itself fail. The typed 7 must
    // stay on the sheet for another try, and the database keeps 168212.
    probe.ScriptError("=", "Not today.");
    excel.Set("B6", 7);
    EXPECT_EQ(RunOn("B6", fUpdate), 0);
    EXPECT_EQ(excel.Shown("B6"), "7.00");
    EXPECT_FALSE(client.Host().TakeShownErrors().empty());
    EXPECT_EQ(Committed(1, 0), "168212");
}

TEST_F(Commands, ATextOverANumberIsNotSent)
{
    WireProbe probe;
    // A semicolon separates server commands, so this text, put bare into an assignment, would run
    // SHOW 2 as a command of its own. The test searches the requests themselves, as the answer 0
    // alone would not show what was sent.
    excel.Set("B5", "1;SHOW 2");
    EXPECT_EQ(RunOn("B5", fUpdate), 0);
    for (const std::string& sent : probe.Sent())
        EXPECT_EQ(sent.find("SHOW 2"), std::string::npos) << sent;
    EXPECT_EQ(excel.Shown("B5"), "1;SHOW 2");
}

TEST_F(Commands, DrillsALabelDownAndUpKeepingTheRowsAround)
{
    // The note stands outside the query, in the row of Sporting goods. Drilling down inserts three
    // rows, which carries it from D6 to D9; drilling the same label again removes them and brings
    // it back.
    excel.Set("D6", "note");
    EXPECT_EQ(RunOn("B5", fDrill), 0); // a data cell
    EXPECT_EQ(RunOn("A5", fDrill), 1);
    EXPECT_EQ(excel.Rows("A5:D9"),
              (Texts{"Camping equipment|294932.50|57524.50|", "Tents|131850.00|25420.00|", "Canoes|133560.00|25500.00|",
                     "Children's backpacks|29522.50|6604.50|", "Sporting goods|168212.00|30926.00|note"}));
    EXPECT_EQ(RunOn("A5", fDrill), 1);
    EXPECT_EQ(excel.Rows("A1:D7"),
              (Texts{"|||", "|||", "|Sales||", "|Year 1996|Year 1997|", "Camping equipment|294932.50|57524.50|",
                     "Sporting goods|168212.00|30926.00|note", "|||"}));
}

TEST_F(Commands, DrillsFromScratchWithoutPreserveFormat)
{
    ASSERT_TRUE(CSettings::SetPreserveFormat(false));
    const ScopeExit restore([] { CSettings::SetPreserveFormat(true); });
    excel.Set("D6", "note");
    EXPECT_EQ(RunOn("A5", fDrill), 1);
    // Without preserved formats the area is written anew and no rows are inserted. The note
    // therefore stays in D6, now beside Tents, while Sporting goods moves on to row 9.
    EXPECT_EQ(excel.Rows("A6:D6"), (Texts{"Tents|131850.00|25420.00|note"}));
    EXPECT_EQ(excel.Shown("A9"), "Sporting goods");
}

TEST_F(Commands, DeletesADataRowAgainAfterEveryRender)
{
    excel.Select("A6:IV6");
    EXPECT_EQ(fDeleteDataRow(), 1);
    EXPECT_EQ(excel.Rows("A5:C6"), (Texts{"Camping equipment|294932.50|57524.50", "||"}));
    excel.Select("A20:IV20");
    EXPECT_EQ(fDeleteDataRow(), 0);

    // The definition keeps the deletion for the next time it is read.
    const TemporaryDirectory directory;
    excel.Save(directory.Path("plan.book"));
    // Drops the queries held in memory, so that what is found after opening the book comes from
    // the file. The old pointer is dead from here and is fetched again below.
    QueryManager()->CloseAll();
    excel.Open(directory.Path("plan.book"));
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    ASSERT_EQ(QueryManager()->GetCount(), 1);
    query = QueryManager()->GetAt(0);
    ASSERT_EQ(query->DeletedLabels().size(), 1u);
    EXPECT_EQ(query->DeletedLabels()[0].dimensionNames, std::vector<std::string>{"PRODUCT"});

    excel.Select("A5");
    // Removes the area and builds it from nothing; each step runs only if the one before
    // succeeded. The deleted row must stay away here too, not just after a refresh.
    EXPECT_TRUE(query->DeleteFromWorkbook(false) && query->RunQuery() && WriteFormulas(*query, false, nullptr));
    EXPECT_EQ(excel.Rows("A5:C6"), (Texts{"Camping equipment|294932.50|57524.50", "||"}));
}

TEST_F(Commands, DeletesEverySelectedDataLineOnceWhateverOrderTheAreasCameIn)
{
    const TemporaryDirectory directory;
    excel.Save(directory.Path("plan.book"));
    // Deleting a line moves the following ones up or left, so the areas cannot simply be handled
    // one by one as selected. With A5:IV5 given twice, a second deletion in row 5 would take
    // Sporting goods, which has just moved there; deleted counts one label for it.
    const struct
    {
        const char* selection;
        int(WINAPI* command)();
        const char* area;
        Texts after;
        size_t deleted;
    } cases[] = {
        {"A6:IV6,A5:IV5", fDeleteDataRow, "A5:C6", {"||", "||"}, 2},
        {"C6,B5", fDeleteDataRow, "A5:C6", {"||", "||"}, 2},
        {"A5:IV5,A5:IV5", fDeleteDataRow, "A5:C6", {"Sporting goods|168212.00|30926.00", "||"}, 1},
        // A cell outside the query does not hide the data cell selected in the same row.
        {"B5,Z5", fDeleteDataRow, "A5:C6", {"Sporting goods|168212.00|30926.00", "||"}, 1},
        {"C1:C16384,B1:B16384", fDeleteDataCol, "A4:C5", {"||", "Camping equipment||"}, 2},
    };
    for (const auto& [selection, command, area, after, deleted] : cases)
    {
        // Each case starts from the saved book, as deletions would otherwise add up from one case
        // to the next.
        QueryManager()->CloseAll();
        excel.Open(directory.Path("plan.book"));
        excel.Select(selection);
        EXPECT_EQ(command(), 1) << selection;
        EXPECT_EQ(excel.Rows(area), after) << selection;
        ASSERT_EQ(QueryManager()->GetCount(), 1);
        EXPECT_EQ(QueryManager()->GetAt(0)->DeletedLabels().size(), deleted) << selection;
    }
    query = nullptr;
}

TEST_F(Commands, BeepsOnlyWhenNoSelectedLineLiesInAQuery)
{
    const Beeps beeps;
    const struct
    {
        const char* selection;
        int(WINAPI* command)();
        int beeps;
    } cases[] = {
        // Labels of the query, in no data row or column.
        {"B4", fDeleteDataRow, 0},
        {"B3,C4", fDeleteDataRow, 0},
        {"A5", fDeleteDataCol, 0},
        // Outside it.
        {"A20:IV20", fDeleteDataRow, 1},
        {"E1:E16384", fDeleteDataCol, 1},
        // A whole row or column is looked for among the data lines alone, so a label line counts as outside.
        {"A4:IV4", fDeleteDataRow, 1},
        {"A1:A16384", fDeleteDataCol, 1},
    };
    for (const auto& [selection, command, expected] : cases)
    {
        // The counter runs on over all the cases, so each one is judged by the difference it
        // makes.
        const int before = beeps.Count();
        excel.Select(selection);
        EXPECT_EQ(command(), 0) << selection;
        EXPECT_EQ(beeps.Count() - before, expected) << selection;
        EXPECT_EQ(excel.Rows("A1:D7"), PLACED) << selection;
        EXPECT_TRUE(query->DeletedLabels().empty()) << selection;
    }
}

TEST_F(Commands, DeletesADataColumnAndKeepsTheLabelThatSpannedIt)
{
    excel.Select("B1:B16384");
    EXPECT_EQ(fDeleteDataCol(), 1);
    // Sales stood in B3, in the deleted column, and spans both years. It must appear above the
    // year that is left.
    EXPECT_EQ(excel.Rows("A3:C6"),
              (Texts{"|Sales|", "|Year 1997|", "Camping equipment|57524.50|", "Sporting goods|30926.00|"}));
    ASSERT_EQ(query->DeletedLabels().size(), 1u);
    // A column is recorded with two dimensions, whereas a deleted row carries PRODUCT alone.
    EXPECT_EQ(query->DeletedLabels()[0].dimensionNames.size(), 2u);
}

TEST_F(Commands, DeletesAQueryOnlyWhenTheUserSaysSo)
{
    DialogScript dialogs;
    dialogs.Answer(IDNO).Answer(IDYES);
    // The answer is 1 even though the user said No, unlike a refresh that is turned down, so the
    // count of queries tells whether anything was deleted.
    EXPECT_EQ(RunOn("B6", fDeleteQuery), 1);
    EXPECT_EQ(QueryManager()->GetCount(), 1);
    EXPECT_EQ(excel.ActiveSheet().doubleClickMacro, "vnDblClick");
    EXPECT_EQ(RunOn("B6", fDeleteQuery), 1);
    EXPECT_EQ(QueryManager()->GetCount(), 0);
    // The double-click macro goes when the sheet's query goes; after the No it had to stay.
    EXPECT_EQ(excel.ActiveSheet().doubleClickMacro, "");
    query = nullptr;
    EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"});
    EXPECT_EQ(excel.Rows("A3:C6"), (Texts(4, "||")));
}

TEST_F(Commands, WritesThroughACustomCommandWhichCommitsItself)
{
    ASSERT_TRUE(VNSetCustomWriteCommand("HOOK_WRITE"));
    const ScopeExit restore([] { VNSetCustomWriteCommand(""); });
    excel.Set("B5", 1234);
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    EXPECT_EQ(excel.Shown("B5"), "1234.00");
    // While a custom write command is set, commit and rollback answer 0. Once it is cleared, the
    // rollback works again and shows the database's value in place of the typed one.
    EXPECT_EQ(RunOn("B5", fCommit), 0);
    EXPECT_EQ(RunOn("B5", fRollback), 0);
    VNSetCustomWriteCommand("");
    EXPECT_EQ(RunOn("B5", fRollback), 1);
    EXPECT_EQ(excel.Shown("B5"), "294932.50");
}

TEST_F(Commands, ACustomCommandThatAnswersFalseLeavesTheTypedValues)
{
    ASSERT_TRUE(VNSetCustomWriteCommand("HOOK_REFUSE"));
    const ScopeExit restore([] { VNSetCustomWriteCommand(""); });
    excel.Set("B5", 1234);
    // The refusal stops the write before it reaches the database, and the typed number stays on
    // the sheet for another try.
    ExpectRefused("B5", fUpdate);
    EXPECT_EQ(excel.Shown("B5"), "1234.00");
    EXPECT_EQ(Committed(0, 0), "294932.5");
}

TEST_F(Commands, WritesTheNaSpellingAsAMissingValue)
{
    // NA is the one text shown here to pass over a number: it stands for the missing value, while
    // other text typed there is not sent.
    excel.Set("C5", "NA");
    EXPECT_EQ(RunOn("C5", fUpdate), 1);
    EXPECT_EQ(RunOn("C5", fCommit), 1);
    EXPECT_EQ(Committed(0, 1), "NA");
    EXPECT_EQ(excel.Shown("C5"), "NA");
}

TEST_F(Commands, CountsEmptiedAndNaCellsAsChangesAndRecordsThemOnlyForTheWrite)
{
    std::vector<std::string> databases;
    bool changed = false;
    excel.Set("C6", "NA");
    // The result and the flag say different things: Detect answers false and still reports the
    // change through changed. A caller must read the flag to learn whether cells differ.
    EXPECT_FALSE(CollectChangedCells(*query, databases, changed, ChangeScan::Detect));
    EXPECT_TRUE(changed);
    EXPECT_EQ(databases.size(), 1u);

    excel.Set("B5", spreadsheet::Value());
    ASSERT_TRUE(CollectChangedCells(*query, databases, changed, ChangeScan::CollectForAssignments));
    EXPECT_TRUE(changed);
    // The vector is passed in again with its earlier content, and the one database must not be
    // listed twice.
    EXPECT_EQ(databases.size(), 1u);
    // Both go out as the server's missing value, against the values as they were fetched.
    ASSERT_EQ(query->Changes().Cells()->size(), 2u);
    std::vector<double> old;
    for (const std::unique_ptr<CChangedCell>& cell : *query->Changes().Cells())
    {
        EXPECT_EQ(cell->value, "NA");
        EXPECT_TRUE(AssignsBare(cell->dataType));
        // An old value that is no number becomes -1, which matches neither expected number. The
        // order of the list is that of the rows: B5 before C6.
        old.push_back(NumberOf(cell->oldValue).value_or(-1));
    }
    EXPECT_EQ(old, (std::vector{294932.5, 30926.0}));
}

TEST_F(Commands, ADoubleClickOutsideEveryQueryStartsTheWizard)
{
    excel.Select("H20");
    const spreadsheet::Settings before = excel.App().settings;
    // The macro returns its answer as a Boolean cell value, also where no query lies under the
    // cell.
    EXPECT_EQ(XlTypeOf(*vnDblClick()), xltypeBool);
    EXPECT_EQ(excel.App().settings, before);
    // The wizard was cancelled, so the new query is gone again.
    EXPECT_EQ(QueryManager()->GetCount(), 1);
    EXPECT_EQ(excel.Rows("A5:A6"), (Texts{"Camping equipment", "Sporting goods"}));
    excel.Select("A5");
    // On a label the same macro drills instead of opening the wizard, so the first child appears
    // in the row below.
    EXPECT_TRUE(vnDblClick()->val.xbool);
    EXPECT_EQ(excel.Shown("A6"), "Tents");
}

TEST_F(Commands, ARotationThatIsCancelledLeavesTheQueryAsItWas)
{
    // A cancelled rotation still answers 1. It must leave nothing behind: the menu wizard opens on
    // a new query, and the refresh runs without asking about lost changes.
    EXPECT_EQ(RunOn("B5", fRotate), 1);
    ExpectTheMenuWizardOnANewQuery();
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    EXPECT_EQ(excel.Rows("A1:D7"), PLACED);
}

TEST_F(Commands, ARotationAnsweredNoOrAStepOutOfRangeOpensNothing)
{
    excel.Set("B5", 12);
    DialogScript dialogs;
    dialogs.Answer(IDNO);
    EXPECT_EQ(RunOn("B5", fRotate), 0);
    EXPECT_EQ(excel.Shown("B5"), "12.00");
    EXPECT_EQ(dialogs.ShownTexts().size(), 1u);
    // Steps below zero, down to the smallest short, and step 4 are refused before anything is
    // asked, so the count of messages stays at the one from the rotation.
    for (const short step : {-1, -32768, 4})
        EXPECT_EQ(fShowDialog(step), 0) << step;
    EXPECT_EQ(dialogs.ShownTexts().size(), 1u);
    ExpectTheMenuWizardOnANewQuery();
}

namespace
{

// DEMO attached read-only, as the setting DefaultAttachMode has it; Write gets write access for its length.
class ReadOnlyCommands : public Commands
{
protected:
    ReadOnlyCommands()
    {
        // The base fixture has already attached DEMO and placed the query. The database is
        // detached and attached again without naming a mode, and the test is worthless unless that
        // really gives read-only access, so this is checked at once.
        EXPECT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::NotLogged, 2));
        EXPECT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::NotLogged));
        int readOnly = 0;
        EXPECT_TRUE(session.CheckReadOnly(readOnly) && readOnly);
    }

    bool ReadOnly()
    {
        int readOnly = 0;
        return session.CheckReadOnly(readOnly) && readOnly;
    }

    std::string Reference(int row, int column)
    {
        // Gives the expression itself where Committed gives its value, so that a test can assign
        // to the same cell through another client's connection.
        std::string reference, database;
        int flag = 0;
        EXPECT_TRUE(BuildCellQDR(*query, row, column, reference, database, flag, FALSE));
        return reference;
    }
};

} // namespace

TEST_F(ReadOnlyCommands, WritesThroughWriteAccessThatEndsWithTheWrite)
{
    excel.Set("B6", 99);
    EXPECT_EQ(RunOn("B6", fUpdate), 1);
    EXPECT_TRUE(ReadOnly());
    // On a read-only database the write also saves: another client reads 99 although no commit was
    // run.
    EXPECT_EQ(Committed(1, 0), "99");
    EXPECT_EQ(RunOn("B6", fCommit), 0); // nothing to commit on a read-only database
}

TEST_F(ReadOnlyCommands, AsksBeforeItOverwritesWhatOthersChanged)
{
    const ServerConnection other(client.Server().Binding());
    // Another client changes and saves B5 after the query fetched it, so the sheet's remembered
    // 294932.5 no longer matches the database.
    EXPECT_EQ(other.Ask("DTB ATTACH DEMO RW; " + Reference(0, 0) + "=5; UPDATE DEMO"), "");
    excel.Set("B5", 1);
    excel.Set("C5", 2);
    DialogScript dialogs;
    // No concerns the cell in conflict alone. B5 keeps the other client's 5, C5 is still written,
    // and the sheet ends up showing both database values.
    dialogs.Answer(IDNO);
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    EXPECT_EQ(dialogs.ShownTexts().size(), 1u);
    EXPECT_EQ(Committed(0, 0), "5");
    EXPECT_EQ(Committed(0, 1), "2");
    EXPECT_EQ(excel.Rows("B5:C5"), (Texts{"5.00|2.00"}));
}

TEST_F(ReadOnlyCommands, AWriteOfOnlyCellsTheUserLetGoShowsTheNewerValues)
{
    const ServerConnection other(client.Server().Binding());
    EXPECT_EQ(other.Ask("DTB ATTACH DEMO RW; " + Reference(0, 0) + "=5; UPDATE DEMO"), "");
    excel.Set("B5", 1);
    DialogScript dialogs;
    dialogs.Answer(IDNO);
    // The only changed cell is given up, yet the answer is 1, as the sheet now shows the newer 5.
    // That value counts as fetched, so the second run finds no change and answers 0.
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    EXPECT_EQ(dialogs.ShownTexts().size(), 1u);
    EXPECT_EQ(excel.Shown("B5"), "5.00");
    EXPECT_TRUE(ReadOnly());
    EXPECT_EQ(RunOn("B5", fUpdate), 0) << "nothing is left to write, and nothing is asked";
    EXPECT_EQ(dialogs.ShownTexts().size(), 1u);
}

TEST_F(ReadOnlyCommands, AFailedWriteGivesUpWriteAccessWithoutSaving)
{
    WireProbe probe;
    probe.ScriptError("=", "Not today.");
    excel.Set("B5", 1);
    EXPECT_EQ(RunOn("B5", fUpdate), 0);
    // The scripted error has been shown; it is taken here so that it does not stay behind on the
    // host.
    client.Host().TakeShownErrors();
    EXPECT_TRUE(ReadOnly());
    // Giving up write access must not save on the way: the database keeps its old number and the
    // sheet the typed one.
    EXPECT_EQ(Committed(0, 0), "294932.5");
    EXPECT_EQ(excel.Shown("B5"), "1.00");
}

TEST_F(Commands, FindsThePageControlByItsCells)
{
    CellHit hit;
    // The page control can be hit in two ways, through a cell beneath it such as B2 or by being
    // selected itself. D1 is in the same top rows but belongs to no query.
    excel.Select("B2");
    EXPECT_EQ(FindQueryAtCell(hit), query);
    EXPECT_EQ(hit.kind, KIND_PAGE_CONTROL);
    excel.Select("D1");
    EXPECT_EQ(FindQueryAtCell(hit), nullptr);
    excel.SelectControl(query->Sheets().name + "_3");
    EXPECT_EQ(FindQueryAtCell(hit), query);
    EXPECT_EQ(hit.kind, KIND_PAGE_CONTROL);
}

TEST_F(Commands, WorkOnAQueryReadBackFromItsWorkbook)
{
    const TemporaryDirectory directory;
    const std::string book = directory.Path("plan.book");
    excel.Save(book);
    QueryManager()->CloseAll();
    query = nullptr;
    excel.Open(book);

    // The first command has to work on what the file holds, since nothing of the query is left in
    // memory. Drill, write and commit follow because each needs more of the definition than a
    // refresh does.
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    ASSERT_EQ(QueryManager()->GetCount(), 1);
    query = QueryManager()->GetAt(0);
    EXPECT_EQ(excel.Rows("A1:D7"), PLACED);
    EXPECT_EQ(RunOn("A5", fDrill), 1);
    EXPECT_EQ(excel.Shown("A6"), "Tents");
    excel.Set("C6", 17);
    EXPECT_EQ(RunOn("C6", fUpdate), 1);
    EXPECT_EQ(RunOn("C6", fCommit), 1);
    EXPECT_EQ(Committed(1, 1), "17");
}

TEST_F(Commands, WorkBesideASecondQueryOnMySheetInR1C1StyleAfterInsertedLines)
{
    // The space in the name forces quotes in references to this sheet. Placed at B3, the query has
    // its first number in C7; two rows and one column inserted before it move that to D9.
    excel.AddSheet("My Sheet");
    excel.Activate("My Sheet");
    PlaceQuery("SALES", "B3");
    EXPECT_EQ(excel.Shown("C7"), "294932.50");

    excel.InsertRows(1, 2);
    excel.InsertColumns(1);
    TellExcel(xlcOptionsGeneral, 2);
    excel.Set("D9", 42);
    EXPECT_EQ(RunOn("D9", fUpdate), 1);
    EXPECT_EQ(RunOn("C9", fDrill), 1);
    EXPECT_EQ(excel.Rows("C9:E10"), (Texts{"Camping equipment|42.00|57524.50", "Tents|131850.00|25420.00"}));

    excel.Activate("Sheet1");
    EXPECT_EQ(RunOn("B5", fRefreshData), 1);
    // Both queries read through the same session, so the write made on My Sheet shows here before
    // a commit.
    EXPECT_EQ(excel.Shown("B5"), "42.00");
    EXPECT_EQ(RunOn("B5", fRollback), 1);
    EXPECT_EQ(excel.Shown("B5"), "294932.50");
    excel.Activate("My Sheet");
    // The rollback was run on Sheet1 but must also renew the other query, which would otherwise go
    // on showing the discarded 42.
    EXPECT_EQ(excel.Shown("D9"), "294932.50");
    TellExcel(xlcOptionsGeneral, 1);
}

TEST_F(Commands, RunsTheSelectorOnTheWholeQueryAndWritesItAgain)
{
    const std::string sporting = query->Members()[2].memberNames.at(1);
    {
        SelectorAnswers answers;
        answers.Choose("PRODUCT", {sporting});
        EXPECT_EQ(RunOn("C6", fSelector), 1);
        // Started from a data cell, the Selector gets no dimension and so covers the whole query;
        // started from the label A5 it opens on PRODUCT. Cancelling also answers 1 and leaves the
        // sheet alone.
        EXPECT_EQ(answers.Runs(), (std::vector<SelectorAnswers::Run>{{"", 0}}));
    }
    EXPECT_EQ(excel.Rows("A5:C6"), (Texts{"Sporting goods|168212.00|30926.00", "||"}));
    {
        SelectorAnswers answers;
        answers.Cancel();
        EXPECT_EQ(RunOn("A5", fSelector), 1);
        EXPECT_EQ(answers.Runs().at(0).dimension, "PRODUCT");
    }
    EXPECT_EQ(excel.Shown("A5"), "Sporting goods");
}

namespace
{

class TypedCommands : public Commands
{
protected:
    // The measures are separated by line breaks and fill the columns B to G in this order, so
    // column 0 of Committed is NOTE and column 1 is PRICE.
    TypedCommands() : Commands("NOTE\nPRICE\nSTOCKED\nLAUNCH\nSKU\nPROFIT") {}
};

} // namespace

TEST_F(TypedCommands, WriteEveryTypeBackUnchanged)
{
    // The quotes and the backslash have to survive being put into a server command and read back.
    excel.Set("B5", "Joe's \\ 'best' tent");
    excel.Set("C5", 12.5);
    excel.Set("D5", true);
    excel.Set("E5", 32203.0); // 1 March 1988
    excel.Set("F5", "K'9");
    excel.Set("G5", 1);
    DialogScript dialogs;
    dialogs.Answer(IDNO).Answer(IDYES);
    EXPECT_EQ(RunOn("B5", fUpdate), 0); // the profit is a formula: No writes nothing
    EXPECT_EQ(Committed(0, 1), "NA");
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    EXPECT_EQ(dialogs.ShownTexts().size(), 2u);
    EXPECT_EQ(RunOn("B5", fCommit), 1);
    // G5 shows the formula's result, not the typed 1: the value is computed again from what the
    // other cells now hold.
    EXPECT_EQ(excel.Rows("B5:G5"), (Texts{"Joe's \\ 'best' tent|12.50|TRUE|3/1/88|K'9|112707.50"}));
    // A date goes to the server as its day number, one less than the sheet's; an identifier has a fixed width.
    EXPECT_EQ((Texts{Committed(0, 0), Committed(0, 1), Committed(0, 2), Committed(0, 3), Committed(0, 4)}),
              (Texts{"Joe's \\ 'best' tent", "12.5", "1", "32202", "K'9     "}));
}

TEST_F(TypedCommands, ATypedTextLongerThanACountedTextIsRefusedByName)
{
    const std::string message = "The text in B5 is longer than 255 characters, more than can be written to the "
                                "database.  It was not written; shorten it and write again.";
    const std::string longest(255, 'w');
    // Exactly 255 characters is the longest text that still goes through, and it becomes the
    // stored text that the longer ones below are compared with.
    excel.Set("B5", longest);
    EXPECT_EQ(RunOn("B5", fUpdate), 1);
    EXPECT_EQ(RunOn("B5", fCommit), 1);
    ASSERT_EQ(Committed(0, 0), longest);

    // Longer, both where what can be read differs from the stored text and where it is the stored text.
    for (const std::string& typed : {std::string(256, 'x'), longest + std::string(45, 'w')})
    {
        SCOPED_TRACE(typed.size());
        WireProbe probe;
        excel.Set("B5", typed);
        DialogScript dialogs;
        dialogs.Answer(IDOK);
        EXPECT_EQ(RunOn("B5", fUpdate), 0);
        EXPECT_EQ(dialogs.ShownTexts(), Texts{message});
        EXPECT_EQ(probe.Sent(), Texts{}) << "nothing cut is written";
        EXPECT_EQ(excel.Get("B5"), spreadsheet::Value(typed));
    }

    // The other cells of the write go out; the answer is still no, and the refused text stays for the user to
    // shorten, while the cells around it show the database's values.
    excel.Set("C5", 12.5);
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_EQ(RunOn("B5", fUpdate), 0);
    EXPECT_EQ(dialogs.ShownTexts(), Texts{message});
    EXPECT_EQ(excel.Get("B5"), spreadsheet::Value(longest + std::string(45, 'w')));
    EXPECT_EQ(excel.Shown("C5"), "12.50");
    // The commit saves the price that went out with the refused write; the note in the database is
    // still the earlier text of 255 characters.
    EXPECT_EQ(RunOn("B5", fCommit), 1);
    EXPECT_EQ((Texts{Committed(0, 0), Committed(0, 1)}), (Texts{longest, "12.5"}));

    // A command that would overwrite the area counts it as a change.
    excel.Set("B5", std::string(300, 'w'));
    dialogs.Answer(IDNO);
    EXPECT_EQ(RunOn("B5", fRefreshData), 0);
    EXPECT_EQ(dialogs.ShownTexts().back(),
              "You have changed one or more cells in this query.  Proceed with operation and lose changes? ");
}

TEST_F(TypedCommands, ATextOverAMissingNumberIsNotSent)
{
    // The fetched value is missing, so it does not itself show that the cell holds a number. The
    // text must be held back all the same.
    ASSERT_EQ(excel.Shown("C5"), "NA");
    WireProbe probe;
    excel.Set("C5", "1;SHOW 2");
    EXPECT_EQ(RunOn("C5", fUpdate), 0);
    for (const std::string& sent : probe.Sent())
        EXPECT_EQ(sent.find("SHOW 2"), std::string::npos) << sent;
    EXPECT_EQ(Committed(0, 1), "NA");
}

TEST_F(Commands, WritesTheAreaAgainWhereInsertedRowsAndColumnsMovedIt)
{
    ASSERT_TRUE(CSettings::SetPreserveFormat(false));
    const ScopeExit restore([] { CSettings::SetPreserveFormat(true); });
    // The inserted lines move the query's corner from A1 to B3. A1 is then the user's own cell,
    // and writing the area from scratch at its old place would wipe it.
    excel.InsertRows(1, 2);
    excel.InsertColumns(1);
    excel.Set("A1", "mine");
    EXPECT_EQ(RunOn("B7", fDrill), 1);
    EXPECT_EQ(excel.Shown("A1"), "mine");
    EXPECT_EQ(excel.Rows("B7:D8"), (Texts{"Camping equipment|294932.50|57524.50", "Tents|131850.00|25420.00"}));
    // The second drill closes the label again, which also has to happen at the moved place.
    EXPECT_EQ(RunOn("B7", fDrill), 1);
    EXPECT_EQ(excel.Rows("B7:D8"),
              (Texts{"Camping equipment|294932.50|57524.50", "Sporting goods|168212.00|30926.00"}));
}

TEST_F(ReadOnlyCommands, APreCommitHookThatSaysNoKeepsTheWriteAccess)
{
    ASSERT_TRUE(VNSetPreCommitCommand("HOOK_REFUSE"));
    const ScopeExit restore([] { VNSetPreCommitCommand(""); });
    excel.Set("B6", 99);
    ExpectRefused("B6", fUpdate);
    // Unlike after a failed write, the assignment has been made and waits for a commit, so giving
    // up write access now would lose it. The rollback below can then undo it.
    EXPECT_FALSE(ReadOnly());
    EXPECT_EQ(Committed(1, 0), "168212");
    VNSetPreCommitCommand("");
    EXPECT_EQ(RunOn("B6", fRollback), 1);
    EXPECT_EQ(excel.Shown("B6"), "168212.00");
}

TEST_F(Commands, DrillsAQueryAboveAnotherWhichMovesDownWithTheInsertedRows)
{
    // The second query begins in row 9 and has its first label in A13. Drilling the first one
    // inserts three rows, so that label must be found in A16.
    PlaceQuery("SALES", "A9");
    EXPECT_EQ(excel.Shown("A13"), "Camping equipment");

    DialogScript dialogs;
    EXPECT_EQ(RunOn("A5", fDrill), 1);
    EXPECT_EQ(dialogs.ShownTexts(), Texts{});
    EXPECT_EQ(excel.Rows("A5:A9"),
              (Texts{"Camping equipment", "Tents", "Canoes", "Children's backpacks", "Sporting goods"}));
    EXPECT_EQ(excel.Rows("A16:B17"), (Texts{"Camping equipment|294932.50", "Sporting goods|168212.00"}));
    // A refresh at the new place shows that the query itself has followed the move, not just the
    // cells.
    EXPECT_EQ(RunOn("B16", fRefreshData), 1);
    EXPECT_EQ(excel.Shown("B16"), "294932.50");
}

TEST_F(Commands, FindsTheQueryOfTheActiveSheetWhereTwoCoverTheSameCell)
{
    excel.AddSheet("My Sheet");
    excel.Activate("My Sheet");
    CQueryDoc& second = PlaceQuery("SALES", "A1");

    // Both queries start at A1 of their sheets, so the address alone cannot tell them apart. A
    // data cell and a label are each tried on both sheets.
    for (const auto& [sheet, owner] : {std::pair{"My Sheet", &second}, std::pair{"Sheet1", query}})
    {
        excel.Activate(sheet);
        for (const char* cell : {"B5", "A5"})
        {
            excel.Select(cell);
            CellHit hit;
            EXPECT_EQ(FindQueryAtCell(hit), owner) << sheet << " " << cell;
        }
    }
}
