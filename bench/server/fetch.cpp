// A fetch costs the same for each cell however many there are, and takes one round trip.

#include "bench/ratios.h"
#include "standins/server/generator.h"
#include "tests/server_fixture/test_server.h"
#include "tests/server_fixture/wire_probe.h"

namespace
{
constexpr int CELLS_PER_PAGE = 100 * 100;
constexpr int FEW_PAGES = 1;
constexpr int MANY_PAGES = 10;

// The cells hold 1, 2, 3, ..., so their sum shows that each arrived once.
bool FetchAndRead(NL_HANDLE connection, double cells)
{
    const NL_HANDLE statement = NL_QueryOpen(connection, "fetch M1 using <D1 D2 D3>");
    NL_QueryExecute(statement);
    const NL_HANDLE result = NL_QueryGetResult(statement, 1);
    double sum = 0;
    do
        sum += NL_ResultGetDouble(result, 1);
    while (NL_ResultSeekB(result, 0) == NL_OK);
    NL_QueryClose(statement);
    return sum == cells * (cells + 1) / 2;
}
} // namespace

int main()
{
    const TestServer server;
    server.AddDatabase("BIG", server::GenerateDatabase({100, 100, 10}));
    const ServerConnection connection(server.Binding());
    connection.Ask("DTB ATTACH BIG");

    bool allRight = true;
    long roundTrips = 0;
    int fetches = 0;
    // The seconds of a fetch of that many pages; the limit is set again each time, since the two sizes take turns.
    const auto fetchOf = [&](const char* limit, int pages) {
        return [&, limit, pages] {
            connection.Ask(limit);
            NL_TestReset(FALSE);
            const double cells = pages * CELLS_PER_PAGE;
            const double seconds = Seconds([&] { allRight &= FetchAndRead(connection.Handle(), cells); });
            roundTrips += NL_TestRoundTrips();
            ++fetches;
            return seconds;
        };
    };
    const double manyToFew =
        RatioPerRunInTurn(fetchOf("LIMIT D3 TO ALL", MANY_PAGES), fetchOf("LIMIT D3 TO 1", FEW_PAGES));

    Ratios ratios;
    ratios.Report("server.time_per_cell_100000_to_10000", manyToFew * FEW_PAGES / MANY_PAGES, 1.5);
    ratios.Report("server.round_trips_per_fetch", static_cast<double>(roundTrips) / fetches, 1);
    if (!allRight)
        std::puts("server: a fetch gave wrong figures");
    return allRight ? ratios.ExitCode() : 1;
}
