// The tour of samples/ with the network failing under it at each call that reaches the server in turn: once the call
// fails, once every connection is dropped just before it; and the server is killed while it holds the write and the
// commit, once as each goes out and once when its reply waits unread. Whatever breaks, the add-in neither crashes nor
// hangs, prints no sheet that the tour would not have printed, reports no write or commit that did not happen, keeps
// the typed figure in its cell, and leaves the database file as it was or as the commit made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>

#include "standins/spreadsheet/macro_file.h"
#include "support/text.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/time_limit.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/api/installed_add_in.h"
#include "tests/system/tour_lines.h"

namespace
{
enum class Break
{
    Nothing,
    Fail,
    Drop,
    Kill,
};

struct Point
{
    Break how;
    NL_TEST_CALL call;
    long n;
};

struct Outcome
{
    bool reached = false; // whether the tour made the n-th such call
    std::string played;   // what the tour printed
    std::string refusal;  // why it stopped, "" when it ran to the end
    spreadsheet::Value typed;
    std::string database;
    std::vector<std::string> sent;
};

struct Breaker
{
    Break how;
    TestServer* server;
    bool reached = false;
};

void WINAPI BreakHere(void* context)
{
    Breaker& breaker = *static_cast<Breaker*>(context);
    breaker.reached = true;
    if (breaker.how == Break::Drop)
        NL_TestDropConnections();
    else if (breaker.how == Break::Kill)
    {
        breaker.server->Kill();
        // A reply already in the pipe would otherwise still be read.
        NL_TestDropConnections();
    }
}

// Plays the tour on a fresh client.
Outcome PlayTour(const Point& point)
{
    Outcome outcome;
    // Closing the add-in after a failure may report the lost connection, or ask whether to keep the changes.
    DialogScript answers;
    answers.Otherwise([](const OpenDialog& dialog) { dialog.Click(GetDlgItem(dialog.Handle(), IDNO) ? IDNO : IDOK); });
    InstalledAddIn addIn;
    WireProbe probe;
    Breaker breaker{point.how, &addIn.Client().Server()};
    if (point.how != Break::Nothing)
        NL_TestHookCall(point.call, point.n, BreakHere, &breaker);
    if (point.how == Break::Fail)
        probe.FailCall(point.call, point.n);
    std::ostringstream out;
    try
    {
        spreadsheet::PlayMacroFile(addIn.Excel(), TourPath(), out);
    }
    catch (const std::exception& failure)
    {
        outcome.refusal = failure.what();
    }
    NL_TestHookCall(point.call, 0, nullptr, nullptr);
    outcome.reached = breaker.reached;
    outcome.played = out.str();
    outcome.sent = probe.Sent();
    outcome.typed = addIn.Excel().Get("B5");
    outcome.database = ReadWholeFile(addIn.Client().Server().DemoPath());
    StillGoing();
    return outcome;
}

long IndexOfSent(const Outcome& outcome, std::string_view text)
{
    const auto found = std::ranges::find_if(
        outcome.sent, [&](const std::string& sent) { return sent.find(text) != std::string::npos; });
    return found == outcome.sent.end() ? 0 : static_cast<long>(found - outcome.sent.begin()) + 1;
}

std::string Describe(const Point& point)
{
    const char* const how[] = {"nothing", "failed", "dropped", "killed"};
    const char* const when = point.call == NL_TEST_CONNECT         ? "connect"
                             : point.call == NL_TEST_REQUEST_SENT  ? "the sending of statement"
                             : point.call == NL_TEST_REPLY_ARRIVED ? "the reply to statement"
                                                                   : "statement";
    return Format("%s at %s %ld", how[static_cast<int>(point.how)], when, point.n);
}
} // namespace

TEST(NothingLost, WhereverTheNetworkOrTheServerFails)
{
    const Outcome clean = PlayTour({Break::Nothing, NL_TEST_QUERY_EXECUTE, 0});
    ASSERT_EQ(clean.refusal, "");
    std::string original;
    {
        InstalledClient client;
        original = ReadWholeFile(client.Server().DemoPath());
    }
    const std::string& committed = clean.database;
    ASSERT_NE(original, committed);
    const long write = IndexOfSent(clean, ")=12345");
    ASSERT_GT(write, 0);
    const int typedLine = LineOfTour("set B5 "), commitLine = LineOfTour("call VNCommit ");

    const auto check = [&](const Point& point, const Outcome& broken) {
        SCOPED_TRACE(Describe(point) + ": " + broken.refusal);
        EXPECT_TRUE(clean.played.starts_with(PrintedBeforeBox(broken.played, StoppingBox(broken.refusal))))
            << "a sheet went wrong:\n"
            << broken.played;
        const int stopped = broken.refusal.empty() ? INT_MAX : LineOfRefusal(broken.refusal);
        if (stopped > commitLine)
        {
            EXPECT_EQ(broken.database, committed) << "a commit was reported that did not happen";
        }
        else if (stopped < commitLine)
        {
            EXPECT_EQ(broken.database, original) << "the file changed without a commit";
        }
        else
        {
            EXPECT_TRUE(broken.database == original || broken.database == committed) << "the database file is broken";
        }
        if (stopped > typedLine)
        {
            EXPECT_EQ(broken.typed, spreadsheet::Value(12345.0)) << "the typed figure is gone";
        }
    };

    // Every connect and every statement of the tour, until the tour makes no more of them. Some statements may fail
    // with the tour going on to print what it always prints: those that work out a node's selection as soon as its
    // script changes (the measures' and the dimensions' while the cube is made), which the node simply works out
    // again when it is next needed, and those that remove the server's copies of a released node's selections, which
    // end with the connection anyway. The sheets are compared all the same.
    int tours = 0;
    for (const NL_TEST_CALL call : {NL_TEST_CONNECT, NL_TEST_QUERY_EXECUTE})
    {
        for (long n = 1;; ++n)
        {
            const Point failed{Break::Fail, call, n}, dropped{Break::Drop, call, n};
            const Outcome first = PlayTour(failed);
            if (!first.reached)
                break;
            check(failed, first);
            check(dropped, PlayTour(dropped));
            tours += 2;
        }
    }
    EXPECT_GT(tours, 2 * static_cast<int>(clean.sent.size()));

    // From the assignment of the typed figure to the commit. Once its reply has come the commit is in the file, yet
    // with the reply lost the add-in cannot know it, and must not say so.
    const long commit = static_cast<long>(clean.sent.size());
    ASSERT_NE(clean.sent.back().find("UPDATE "), std::string::npos) << clean.sent.back();
    for (const NL_TEST_CALL moment : {NL_TEST_REQUEST_SENT, NL_TEST_REPLY_ARRIVED})
    {
        for (long n = write; n <= commit; ++n)
        {
            const Point killed{Break::Kill, moment, n};
            const Outcome outcome = PlayTour(killed);
            EXPECT_TRUE(outcome.reached) << Describe(killed);
            check(killed, outcome);
            if (moment == NL_TEST_REPLY_ARRIVED && n == commit)
            {
                EXPECT_EQ(outcome.database, committed) << Describe(killed);
                EXPECT_EQ(LineOfRefusal(outcome.refusal), commitLine) << Describe(killed) << ": " << outcome.refusal;
            }
        }
    }
}
