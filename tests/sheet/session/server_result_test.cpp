// A server result's reading of a command hook's answer, on replies scripted at the network layer.
#include <gtest/gtest.h>

#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/server_result.h"
#include "standins/vnfault/vnfault.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/session/session_host.h"

using Names = std::vector<std::string>;
using wire::Cell;

// Each case is run twice, because the two readers are tested apart: FetchCommandResult hands back
// the raw flag and text, while CheckCommandResult turns them into go on or stop and shows the text
// of a refusal. The last case tells the two apart: with the flag missing, the fetch fails, yet the
// operation goes on.
TEST(ServerResult, ReadsAHookAnswerAndShowsOnlyARefusalThatSaysWhy)
{
    AddInSessionHost host;
    host.Connect();
    WireProbe probe;
    CQueryDoc& document = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    ServerResult& result = document.Result();

    const struct
    {
        // The hook's flag comes first and its message second; either may be missing. A missing
        // message on a refusal reads as an empty one, so nothing is shown but the operation still
        // stops.
        std::vector<Cell> row;
        BOOL fetched;
        int flag;
        const char* message;
        BOOL goOn;
    } cases[] = {
        {{Cell::Boolean(true), Cell::Text("")}, TRUE, 1, "", TRUE},
        {{Cell::Boolean(false), Cell::Text("")}, TRUE, 0, "", FALSE},
        {{Cell::Boolean(false), Cell::Missing(wire::Type::Text)}, TRUE, 0, "", FALSE},
        {{Cell::Boolean(false), Cell::Text("Closed for the audit.")}, TRUE, 0, "Closed for the audit.", FALSE},
        {{Cell::Missing(wire::Type::Boolean), Cell::Text("ignored")}, FALSE, 0, "", TRUE},
    };
    for (const auto& [row, fetched, flag, message, goOn] : cases)
    {
        const std::string trace = std::string("answer ") + message + " " + std::to_string(flag);
        const wire::Reply reply{{{2, row}}, "", false};
        // Neither -1 nor "stale" is expected by a case, so the checks below prove that both
        // outputs are written, also when the fetch returns FALSE: the missing flag must come out
        // as 0 and its "ignored" text as "".
        int readFlag = -1;
        std::string readMessage = "stale";
        probe.ScriptReply("HOOK_X", reply);
        ASSERT_TRUE(result.Run("CALL HOOK_X('DEMO')")) << trace;
        EXPECT_EQ(result.FetchCommandResult(readFlag, readMessage), fetched) << trace;
        EXPECT_EQ(readFlag, flag) << trace;
        EXPECT_EQ(readMessage, message) << trace;

        probe.ScriptReply("HOOK_X", reply);
        ASSERT_TRUE(result.Run("CALL HOOK_X('DEMO')")) << trace;
        DialogScript dialogs;
        // An answer is queued just for the case with a reason to show. An unexplained refusal must
        // stop without a dialog.
        if (*message)
            dialogs.Answer(IDOK);
        EXPECT_EQ(result.CheckCommandResult(), goOn) << trace;
        EXPECT_EQ(dialogs.ShownTexts(), *message ? Names{message} : Names{}) << trace;
        // The check also finishes with the answer: the document's result must test false
        // afterwards.
        EXPECT_FALSE(document.Result()) << trace;
    }

    // A hook that gives no answer lets the operation go on, and leaves nothing to be reported later.
    ASSERT_TRUE(result.Run("CALL HOOK_SILENT('DEMO')"));
    // Counted after Run, so that the comparison covers what the check itself puts on the error
    // stack.
    const short errors = EH_GetNumErrors();
    EXPECT_TRUE(result.CheckCommandResult());
    EXPECT_EQ(EH_GetNumErrors(), errors);
}

TEST(ServerResult, HasNothingToReadBeforeARun)
{
    // No host or connection is made in this test, so these calls must manage with a result that
    // has never run.
    ServerResult result;
    const CountedText missing("NA");
    CountedTextStore texts;
    DataCell cell{};
    std::string text = "stale";
    int flag = -1;
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Rewind(0));
    EXPECT_FALSE(result.NextSet());
    EXPECT_FALSE(result.SeekRow(0));
    // Although the read fails, the cell is filled with the caller's text for missing values, so it
    // can be used as it is.
    EXPECT_FALSE(result.ReadValue(0, cell, texts, missing));
    EXPECT_EQ(TextOf(cell.value), "NA");
    EXPECT_EQ(cell.valueKind, VALUEKIND_UNKNOWN);
    EXPECT_FALSE(result.ReadText(1, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(result.FetchCommandResult(flag, text));
    EXPECT_EQ(flag, 0);
    // A hook that could not be asked does not stop what it guards.
    EXPECT_TRUE(result.CheckCommandResult());
    // The cell count is 1 even here, so it cannot tell whether there is anything to read.
    EXPECT_EQ((std::vector<long>{result.ColumnCount(), result.ValueCount(), result.CellCount()}),
              (std::vector<long>{0, 0, 1}));
}

TEST(ServerResult, GoesWithItsRemoteQueryWhenMovedAndStartsAfreshAfterAFailure)
{
    AddInSessionHost host;
    host.Connect();
    WireProbe probe;
    const wire::Reply answer{{{2, {Cell::Boolean(true), Cell::Text("")}}}, "", false};
    ServerResult result;
    probe.ScriptReply("HOOK_X", answer);
    ASSERT_TRUE(result.Run("CALL HOOK_X('DEMO')"));
    probe.ScriptReply("HOOK_X", answer);
    // The first answer is still unread; a second Run on the same object must simply replace it.
    ASSERT_TRUE(result.Run("CALL HOOK_X('DEMO')"));

    // Moved, the result goes with its remote query.
    ServerResult moved = std::move(result);
    EXPECT_FALSE(result);
    ASSERT_TRUE(moved);
    int flag = 0;
    std::string message;
    EXPECT_TRUE(moved.FetchCommandResult(flag, message));
    EXPECT_EQ(flag, 1);

    probe.ScriptError("HOOK_X", "Not now.");
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    // Run itself shows the server's message and leaves the result empty. The same object can then
    // run again without being reset.
    EXPECT_FALSE(moved.Run("CALL HOOK_X('DEMO')"));
    EXPECT_EQ(dialogs.ShownTexts(), Names{"Not now."});
    EXPECT_FALSE(moved);
    probe.ScriptReply("HOOK_X", answer);
    EXPECT_TRUE(moved.Run("CALL HOOK_X('DEMO')"));
    EXPECT_TRUE(moved.CheckCommandResult());
    EXPECT_FALSE(moved);
}

TEST(ServerResult, ClosesItsStatementWhenItGoesIsReplacedOrItsDocumentGoes)
{
    AddInSessionHost host;
    host.Connect();
    WireProbe probe;
    const wire::Reply answer{{{2, {Cell::Boolean(true), Cell::Text("")}}}, "", false};
    const auto run = [&](ServerResult& result) {
        probe.ScriptReply("HOOK_X", answer);
        return result.Run("CALL HOOK_X('DEMO')");
    };
    // The connection may hold handles of its own, so the counts are compared with this level and
    // not with zero.
    const long idle = NL_TestOpenHandles();
    long oneOpen = 0;
    {
        ServerResult result;
        ASSERT_TRUE(run(result));
        oneOpen = NL_TestOpenHandles();
        EXPECT_GT(oneOpen, idle);
        ServerResult other;
        ASSERT_TRUE(run(other));
        EXPECT_GT(NL_TestOpenHandles(), oneOpen);
        // Two statements are open here. The assignment closes the target's own and takes over the
        // other's, so the count falls back to that of one; at the end of the block it must be back
        // at the idle level.
        result = std::move(other);
        EXPECT_EQ(NL_TestOpenHandles(), oneOpen) << "the replaced result closed its statement";
        ASSERT_TRUE(result);
    }
    EXPECT_EQ(NL_TestOpenHandles(), idle);

    CQueryDoc* const document = QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    ASSERT_TRUE(run(document->Result()));
    EXPECT_EQ(NL_TestOpenHandles(), oneOpen);
    // The document owns its result, so removing it closes the statement. The pointer must not be
    // used after this.
    QueryManager()->RemoveQuery(document);
    EXPECT_EQ(NL_TestOpenHandles(), idle);
}
