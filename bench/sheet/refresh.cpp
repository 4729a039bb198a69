// Refreshing a query through VNSHEET.XLL costs the same for each cell however many there are, is mostly the
// spreadsheet's and the server's work, takes as many round trips for many cells as for few, and writing a
// thousand edits costs no more than two refreshes.
#include <psapi.h>

#include <initializer_list>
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
// A refresh of the large query and a write of the edits take 0.6 to 1 s each, nearly all of it this process's own
// work (its processor time is its wall time within 0.05 s), and on a busy machine the same work runs at one of two
// speeds about 1.6 times apart, in spells of one to twenty seconds, even without leaving its core: the refresh ran
// 0.6 s or 0.97 s and the write 0.63 s or 0.95 s. Only about half the pairs fall whole in one spell (their ratios 1.00
// and 1.01); the others lie between 0.6 and 1.6, and the median of SAMPLES such pairs wandered by 8 to 11% within one
// run of a hundred or two, with how many more of them fell on one side than on the other. Three times as many pairs
// let it settle: the medians of the three stretches of 63 pairs in a run of 189 lay within 3%, and five runs in a row
// gave 1.00 to 1.03. Nothing else moves it: a refresh just after a rollback costs what one after a refresh does, the
// process's memory stays within 1.5% from the first pair to the last, and typing the figures is under a millisecond of
// the write.
constexpr int EDIT_SAMPLES = 3 * SAMPLES;
// Across the measure and the second dimension, no page: the data start in B3.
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

// "D1" for the letter D and 1.
std::string Name(char letter, int number)
{
    return letter + std::to_string(number);
}

// A query of a measure with its database's first dimension down and its second across, on a sheet of its own, placed
// at A1. With both databases attached, the add-in finds a dimension or a measure by its name in the first database
// that has it, so each database has names of its own: a letter for the dimensions (D1, D2 or E1, E2) and one for the
// measure (M1 or N1).
struct Query
{
    int rows;
    std::string database, sheet;
    char dimension, measure;
    std::string id;

    // The generated database with its names changed to the query's own.
    std::string DatabaseFile() const
    {
        std::string file = server::GenerateDatabase({rows, COLUMNS});
        for (const auto& [from, to] : {std::pair{Name('D', 1), Name(dimension, 1)},
                                       {Name('D', 2), Name(dimension, 2)},
                                       {"variable M1", "variable " + Name(measure, 1)}})
            for (size_t at = file.find(from); at != std::string::npos; at = file.find(from, at + to.size()))
                file.replace(at, from.size(), to);
        return file;
    }
};

class AddInOnServer
{
public:
    // A server with each query's database, and the add-in connected to it.
    explicit AddInOnServer(std::initializer_list<const Query*> queries)
    {
        ForgetSettings();
        m_client.Installation().InstallNetworkLayer();
        for (const Query* query : queries)
            m_client.Server().AddDatabase(query->database, query->DatabaseFile());
        for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
            Check(CopyFileA(BinaryPath(file).c_str(), m_directory.Path(file).c_str(), FALSE), "copying the add-in");
        const std::string profile = m_directory.Path("VNSHEET.INI");
        WriteWholeFile(profile, "");
        InstalledClient::RememberConnection(profile, PERSONAL_CONNECTION);
        m_excel.OpenAddIn(m_directory.Path("VNSHEET.XLL"));

        Check(m_excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW") == Value(true), "setting the attach mode");
        Check(m_excel.Run("MakeConnection", false) == Value(true), "connecting");
    }

    ~AddInOnServer()
    {
        m_excel.CloseAddIn();
        ForgetSettings();
    }

    // Attaches the query's database and builds the query, to be placed at A1 of its sheet.
    void Build(Query& query)
    {
        if (query.sheet != "Sheet1")
            m_excel.AddSheet(query.sheet);
        Check(m_excel.Run("VNDatabaseAttach", query.database) == Value(true), "attaching");
        query.id = std::get<std::string>(m_excel.Run("VNMCreateQuery"));
        Check(m_excel.CallExport("VNAddMeasure", "ACCC", query.id, Name(query.measure, 1), query.database) ==
                  Value(true),
              "adding the measure");
        Check(m_excel.CallExport("VNCreateCube", "AC", query.id) == Value(true), "building the cube");
        Check(m_excel.CallExport("VNSetDimensionEdge", "ACCIIA", query.id, Name(query.dimension, 1), 1, 0, true) ==
                  Value(true),
              "putting the first dimension down");
        if (query.sheet != "Sheet1")
            Check(m_excel.CallExport("VNSetStartingCell", "ACIIC", query.id, 0, 0, query.sheet) == Value(true),
                  "setting the start cell");
    }

    void Place(const Query& query)
    {
        Check(m_excel.Run("VNRunQuery", query.id) == Value(true), "placing the query");
        CheckFigures(query);
    }

    void Refresh(const Query& query)
    {
        Check(m_excel.Run("VNRefresh", FIRST_DATA_ROW, FIRST_DATA_COLUMN, query.sheet) == Value(true), "refreshing");
        CheckFigures(query);
    }

    // One sample of that many runs of the work, per run; the counters are read over the same sample.
    template <class Work>
    Costs Sample(Work&& work, int runs)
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

    // Samples of the query's refresh, each long enough to measure.
    std::vector<Costs> RefreshSamples(const Query& query)
    {
        const auto refresh = [&] { Refresh(query); };
        const int runs = RunsPerSample([&] { return Seconds(refresh); });
        std::vector<Costs> samples;
        const auto start = std::chrono::steady_clock::now();
        while (std::ssize(samples) < SAMPLES || SecondsSince(start) < LEAST_SAMPLING_SECONDS)
            samples.push_back(Sample(refresh, runs));
        return samples;
    }

    // Each sample types a thousand new figures over the query's data, row by row, and writes them, against a refresh
    // just before; what was written goes again before the next refresh.
    std::vector<double> WriteEditsToRefresh(const Query& query)
    {
        double figure = 0.5;
        const auto writeEdits = [&] {
            figure += 1;
            for (int edit = 0; edit < EDITS; ++edit)
                m_excel.Set(query.sheet + "!" +
                                CellName(FIRST_DATA_ROW + edit / COLUMNS, FIRST_DATA_COLUMN + edit % COLUMNS),
                            figure);
            Check(m_excel.Run("VNWrite", FIRST_DATA_ROW, FIRST_DATA_COLUMN, query.sheet) == Value(true), "writing");
        };
        std::vector<double> ratios;
        for (int sample = 0; sample < EDIT_SAMPLES; ++sample)
        {
            const double refresh = Seconds([&] { Refresh(query); });
            ratios.push_back(Seconds(writeEdits) / refresh);
            // What was written goes, so that closing asks nothing.
            Check(m_excel.Run("VNRollback", FIRST_DATA_ROW, FIRST_DATA_COLUMN, query.sheet) == Value(true),
                  "rolling back");
        }
        return ratios;
    }

private:
    // The add-in's options live in the user's registry; the benchmark leaves none behind.
    static void ForgetSettings() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    // Cell n of the measure, counted with the dimension down fastest, holds n: C4 is the second member of each.
    void CheckFigures(const Query& query) const
    {
        const std::string cell = query.sheet + "!" + CellName(FIRST_DATA_ROW + 1, FIRST_DATA_COLUMN + 1);
        Check(m_excel.Get(cell) == Value(2.0 + query.rows), "a figure");
    }

    InstalledClient m_client;
    TemporaryDirectory m_directory;
    spreadsheet::Spreadsheet m_excel{{.automation = false}};
};
} // namespace

int main()
{
    Query large{LARGE_ROWS, "BIG", "Sheet1", 'D', 'M'};
    Query small{SMALL_ROWS, "SMALL", "Sheet2", 'E', 'N'};
    AddInOnServer addIn{&large, &small};
    addIn.Build(large);
    const size_t before = CommittedBytes();
    addIn.Place(large);
    const size_t after = CommittedBytes();
    addIn.Build(small);
    addIn.Place(small);

    // The two refreshes take turns in one process, so that both see the same load.
    const auto refreshSeconds = [&](const Query& query) {
        return [&] { return Seconds([&] { addIn.Refresh(query); }); };
    };
    const double perCell = RatioPerRunInTurn(refreshSeconds(large), refreshSeconds(small));
    const std::vector<Costs> samples = addIn.RefreshSamples(large);
    std::vector<double> refreshToInside;
    for (const Costs& sample : samples)
        refreshToInside.push_back(sample.seconds / sample.inside);
    const long largeRoundTrips = samples.front().roundTrips;
    const long smallRoundTrips = addIn.Sample([&] { addIn.Refresh(small); }, 1).roundTrips;
    const double editsToRefresh = Median(addIn.WriteEditsToRefresh(large));

    constexpr double SMALL_CELLS = double{SMALL_ROWS} * COLUMNS;
    constexpr double LARGE_CELLS = double{LARGE_ROWS} * COLUMNS;
    Ratios ratios;
    ratios.Report("sheet.time_per_cell_100000_to_10000", perCell * SMALL_CELLS / LARGE_CELLS, 1.5);
    ratios.Report("sheet.refresh_to_spreadsheet_and_server", Median(refreshToInside), 2);
    ratios.Report("sheet.round_trips_100000_to_10000", static_cast<double>(largeRoundTrips) / smallRoundTrips, 1);
    const size_t growth = after > before ? after - before : 0;
    ratios.Report("sheet.growth_kb_per_cell", static_cast<double>(growth) / 1024 / LARGE_CELLS, 1.5);
    ratios.Report("sheet.write_1000_edits_to_refresh", editsToRefresh, 2);
    return ratios.ExitCode();
}
