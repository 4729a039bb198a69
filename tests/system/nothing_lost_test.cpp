// The tour of samples/ with the network failing under it at every statement in turn: once failed, once with every
// connection dropped at that moment, and with the server killed while the edit is written and while it is committed.
// Whatever breaks, the add-in neither crashes nor hangs, reports no write or commit that did not happen, keeps the
// typed figure in its cell until it is written, and leaves the database file as it was or as the commit made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

#include "standins/spreadsheet/macro_file.h"
#include "support/text.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/api/installed_add_in.h"

namespace
{
enum class Break
{
    Fail,
    Drop,
    Kill,
};

struct Outcome
{
    std::string played; // what the tour printed
    std::string refusal;  // why it stopped, "" when it ran to the end
    std::string database;
    spreadsheet::Value typed;
    long roundTrips = 0;
    std::vector<std::string> sent;
};

void WINAPI DropConnections(void*)
{
    NL_TestDropConnections();
}

void WINAPI KillServer(void* server)
{
    static_cast<TestServer*>(server)->Kill();
}

// Plays the tour on a fresh client; n = 0 breaks nothing.
Outcome PlayTour(Break how, long n)
{
    Outcome outcome;
    // Closing the add-in after a failure reports the lost connection and asks whether to keep the changes.
    DialogScript answers;
    answers.Otherwise([](const OpenDialog& dialog) { dialog.Click(GetDlgItem(dialog.Handle(), IDNO) ? IDNO : IDOK); });
    InstalledAddIn addIn;
    WireProbe probe;
    if (n > 0 && how == Break::Fail)
        probe.FailCall(NL_TEST_QUERY_EXECUTE, n);
    else if (n > 0)
        NL_TestHookCall(NL_TEST_QUERY_EXECUTE, n, how == Break::Drop ? DropConnections : KillServer,
                        &addIn.Client().Server());
    std::ostringstream out;
    try
    {
        spreadsheet::PlayMacroFile(addIn.Excel(), SourcePath("samples\\tour.macro"), out);
    }
    catch (const std::exception& failure)
    {
        outcome.refusal = failure.what();
    }
    NL_TestHookCall(NL_TEST_QUERY_EXECUTE, 0, nullptr, nullptr);
    outcome.played = out.str();
    outcome.roundTrips = probe.RoundTrips();
    outcome.sent = probe.Sent();
    outcome.typed = addIn.Excel().Get("B5");
    outcome.database = ReadWholeFile(addIn.Client().Server().DemoPath());
    return outcome;
}

std::string TourText()
{
    return ReadWholeFile(SourcePath("samples\\tour.macro"));
}

// From 1, as the player counts them.
int LineOfTour(std::string_view start)
{
    const std::string tour = TourText();
    const size_t at = tour.find(std::string("\n") + std::string(start));
    EXPECT_NE(at, std::string::npos) << start;
    return static_cast<int>(std::count(tour.begin(), tour.begin() + at + 1, '\n')) + 1;
}

// A refusal begins "path(line): ".
int LineOfRefusal(const std::string& refusal)
{
    const size_t open = refusal.find("tour.macro(");
    EXPECT_NE(open, std::string::npos) << refusal;
    return open == std::string::npos ? 0 : std::atoi(refusal.c_str() + open + 11);
}

long IndexOfSent(const Outcome& outcome, std::string_view text)
{
    for (size_t at = 0; at < outcome.sent.size(); ++at)
    {
        if (outcome.sent[at].find(text) != std::string::npos)
            return static_cast<long>(at) + 1;
    }
    return 0;
}
} // namespace

TEST(NothingLost, WhereverTheNetworkOrTheServerFails)
{
    const Outcome clean = PlayTour(Break::Fail, 0);
    ASSERT_EQ(clean.refusal, "");
    std::string original;
    {
        InstalledClient client;
        original = ReadWholeFile(client.Server().DemoPath());
    }
    const std::string& committed = clean.database;
    ASSERT_NE(original, committed);
    const long write = IndexOfSent(clean, ")=12345"), commit = IndexOfSent(clean, "UPDATE DEMO");
    ASSERT_GT(write, 0);
    ASSERT_GT(commit, write);

    std::vector<std::pair<Break, long>> points;
    for (long n = 43; n <= clean.roundTrips; ++n)
        points.insert(points.end(), {{Break::Fail, n}, {Break::Drop, n}});
    points.insert(points.end(), {{Break::Kill, write}, {Break::Kill, commit}});
    const int typedLine = LineOfTour("set B5 "), commitLine = LineOfTour("call VNCommit ");
    for (const auto& [how, n] : points)
    {
        SCOPED_TRACE(Format("%s at statement %ld", how == Break::Fail ? "failed" : how == Break::Drop ? "dropped" : "killed", n));
        const Outcome broken = PlayTour(how, n);
        // The line of the tour that failed; past the end when none did.
        const int stopped = broken.refusal.empty() ? INT_MAX : LineOfRefusal(broken.refusal);
        std::cout << n << " " << int(how) << ": " << broken.refusal << "\n";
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
    }
}
