// Refreshing a query through VNSHEET.XLL costs the same for each cell however many there are, is mostly the
// spreadsheet's and the server's work, takes as many round trips for many cells as for few, and writing a
// thousand edits costs no more than two refreshes.
#include <psapi.h>

#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "bench/ratios.h"
#include "standins/server/generator.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "standins/vnwire/testing.h"
#include "tests/cube/session_fixture/installed_client.h"

namespace
{
using spreadsheet::Value;

constexpr int COLUMNS = 50;
constexpr int SMALL_ROWS = 200;
constexpr int LARGE_ROWS = 2000;
constexpr int EDITS = 1000;
// The small and the large query cannot be loaded together: they take turns, so that both see the same load, and the
// median of the rounds counts.
constexpr int ROUNDS = 3;
constexpr int SAMPLES_PER_ROUND = SAMPLES / ROUNDS;
// Across the measure and D2, no page: the data start in B3.
constexpr int FIRST_DATA_ROW = 3;
constexpr int FIRST_DATA_COLUMN = 2;

void Check(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// "B3" for row 3, column 2.
std::string CellName(int row, int column)
{
    std::string letters;
    for (int left = column; left > 0; left = (left - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (left - 1) % 26));
    return letters + std::to_string(row);
}

size_t CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // The commit charge: what the process holds of its own, and what Wine fills in.
    return counters.PagefileUsage;
}

struct Costs
{
    double seconds = 0;
    double inside = 0; // the spreadsheet's calls and the waits for the server
    long roundTrips = 0;
};

class AddInOnServer
{
public:
    // A database whose measure M1 has D1 of that many members down and D2 across.
    explicit AddInOnServer(int rows) : m_rows(rows)
    {
        ForgetSettings();
        m_client.Installation().InstallNetworkLayer();
        m_client.Server().AddDatabase("BIG", server::GenerateDatabase({rows, COLUMNS}));
        for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
            Check(CopyFileA(BinaryPath(file).c_str(), m_directory.Path(file).c_str(), FALSE), "copying the add-in");
        const std::string profile = m_directory.Path("VNSHEET.INI");
        WriteWholeFile(profile, "");
        InstalledClient::RememberConnection(profile, PERSONAL_CONNECTION);
        m_excel.OpenAddIn(m_directory.Path("VNSHEET.XLL"));

        Check(m_excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW") == Value(true), "setting the attach mode");
        Check(m_excel.Run("MakeConnection", false) == Value(true), "connecting");
        Check(m_excel.Run("VNDatabaseAttach", "BIG") == Value(true), "attaching");
        m_query = std::get<std::string>(m_excel.Run("VNMCreateQuery"));
        Check(m_excel.CallExport("VNAddMeasure", "ACCC", m_query, "M1", "BIG") == Value(true), "adding M1");
        Check(m_excel.CallExport("VNCreateCube", "AC", m_query) == Value(true), "building the cube");
        Check(m_excel.CallExport("VNSetDimensionEdge", "ACCIIA", m_query, "D1", 1, 0, true) == Value(true),
              "putting D1 down");
    }

    ~AddInOnServer()
    {
        m_excel.CloseAddIn();
        ForgetSettings();
    }

    void Place()
    {
        Check(m_excel.Run("VNRunQuery", m_query) == Value(true), "placing the query");
        CheckFigures();
    }

    // Cell n of M1, counted with D1 fastest, holds n: C4 is the second member of each.
    void CheckFigures() const
    {
        Check(m_excel.Get(CellName(FIRST_DATA_ROW + 1, FIRST_DATA_COLUMN + 1)) == Value(2.0 + m_rows), "a figure");
    }

    // One sample of that many runs of the work, per run; the counters are read over the same sample.
    template <class Work>
    Costs Sample(Work& work, int runs)
    {
        Costs sample;
        m_excel.App().probe.insideCalls.Restart();
        NL_TestReset(FALSE);
        for (int run = 0; run < runs; ++run)
            sample.seconds += Seconds(work);
        sample.seconds /= runs;
        sample.inside = (m_excel.App().probe.insideCalls.Seconds() + NL_TestExchangeSeconds()) / runs;
        sample.roundTrips = NL_TestRoundTrips() / runs;
        return sample;
    }

    // Samples of the refresh, each at least `least` seconds long.
    std::vector<Costs> Refresh(double least = LEAST_SAMPLE_SECONDS)
    {
        const int runs = RunsPerSample([&] { return Seconds(m_refresh); }, least);
        std::vector<Costs> samples;
        const auto start = std::chrono::steady_clock::now();
        while (std::ssize(samples) < SAMPLES_PER_ROUND || SecondsSince(start) < LEAST_SAMPLING_SECONDS / ROUNDS)
            samples.push_back(Sample(m_refresh, runs));
        return samples;
    }

    // Each sample types a thousand new figures over the data, row by row, and writes them, against a refresh just
    // before; what was written goes again before the next refresh.
    std::vector<double> WriteEditsToRefresh()
    {
        double figure = 0.5;
        const auto writeEdits = [&] {
            figure += 1;
            for (int edit = 0; edit < EDITS; ++edit)
                m_excel.Set(CellName(FIRST_DATA_ROW + edit / COLUMNS, FIRST_DATA_COLUMN + edit % COLUMNS), figure);
            Check(m_excel.Run("VNWrite", FIRST_DATA_ROW, FIRST_DATA_COLUMN, "Sheet1") == Value(true), "writing");
        };
        std::vector<double> ratios;
        for (int sample = 0; sample < SAMPLES_PER_ROUND; ++sample)
        {
            const double refresh = Seconds(m_refresh);
            ratios.push_back(Seconds(writeEdits) / refresh);
            RollBack();
        }
        return ratios;
    }

    // What was written goes, so that closing asks nothing.
    void RollBack()
    {
        Check(m_excel.Run("VNRollback", FIRST_DATA_ROW, FIRST_DATA_COLUMN, "Sheet1") == Value(true), "rolling back");
    }

private:
    // The add-in's options live in the user's registry; the benchmark leaves none behind.
    static void ForgetSettings() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    int m_rows;
    std::function<void()> m_refresh = [this] {
        Check(m_excel.Run("VNRefresh", FIRST_DATA_ROW, FIRST_DATA_COLUMN, "Sheet1") == Value(true), "refreshing");
        CheckFigures();
    };
    InstalledClient m_client;
    TemporaryDirectory m_directory;
    spreadsheet::Spreadsheet m_excel{{.automation = false}};
    std::string m_query;
};

double MedianOf(const std::vector<Costs>& samples, auto figure)
{
    std::vector<double> figures;
    std::ranges::transform(samples, std::back_inserter(figures), figure);
    return Median(std::move(figures));
}

void Append(std::vector<double>& to, const std::vector<double>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}
} // namespace

int main()
{
    std::vector<double> perCellRatios, refreshToInside, editsToRefresh;
    long largeRoundTrips = 0, smallRoundTrips = 0;
    std::optional<size_t> growth;
    for (int round = 0; round < ROUNDS; ++round)
    {
        std::vector<Costs> large;
        {
            AddInOnServer addIn(LARGE_ROWS);
            const size_t before = CommittedBytes();
            addIn.Place();
            const size_t after = CommittedBytes();
            // Later rounds find the memory of the first one free again.
            if (!growth)
                growth = after > before ? after - before : 0;
            large = addIn.Refresh();
            Append(editsToRefresh, addIn.WriteEditsToRefresh());
        }
        for (const Costs& sample : large)
            refreshToInside.push_back(sample.seconds / sample.inside);
        largeRoundTrips = large.front().roundTrips;

        // The small refresh's samples last as long as the large one's, so that both see as much of the load.
        AddInOnServer addIn(SMALL_ROWS);
        addIn.Place();
        const std::vector<Costs> small = addIn.Refresh(MedianOf(large, &Costs::seconds));
        smallRoundTrips = small.front().roundTrips;
        perCellRatios.push_back(MedianOf(large, &Costs::seconds) / MedianOf(small, &Costs::seconds));
    }

    constexpr double SMALL_CELLS = double{SMALL_ROWS} * COLUMNS;
    constexpr double LARGE_CELLS = double{LARGE_ROWS} * COLUMNS;
    Ratios ratios;
    ratios.Report("sheet.time_per_cell_100000_to_10000", Median(perCellRatios) * SMALL_CELLS / LARGE_CELLS, 1.5);
    ratios.Report("sheet.refresh_to_spreadsheet_and_server", Median(refreshToInside), 2);
    ratios.Report("sheet.round_trips_100000_to_10000", static_cast<double>(largeRoundTrips) / smallRoundTrips, 1);
    ratios.Report("sheet.growth_kb_per_cell", static_cast<double>(*growth) / 1024 / LARGE_CELLS, 1.5);
    ratios.Report("sheet.write_1000_edits_to_refresh", Median(editsToRefresh), 2);
    return ratios.ExitCode();
}
