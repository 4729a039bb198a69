// The stand-in must not be what the add-in's benchmarks measure: its cost per cell is small, and does not grow.
#include "standins/spreadsheet/spreadsheet.h"

#include "bench/ratios.h"

namespace
{
using namespace spreadsheet;

// 50 columns by 200 or 2000 rows make the 10000 and 100000 cells that the first report line names.
constexpr int COLUMNS = 50;
constexpr int SMALL_ROWS = 200;
constexpr int LARGE_ROWS = 2000;

void Check(bool condition)
{
    if (!condition)
        throw std::runtime_error("a call failed or gave a wrong value");
}

Area Block(int rows)
{
    // Both corners are zero-based and belong to the area: 200 rows span (0, 0) to (199, 49).
    return {{0, 0}, {rows - 1, COLUMNS - 1}};
}

XLOPER ReferenceTo(const Area& area)
{
    // The casts narrow without a check, so rows must stay below 65536 and columns below 256.
    const XLREF cells{static_cast<WORD>(area.first.row), static_cast<WORD>(area.last.row),
                      static_cast<BYTE>(area.first.column), static_cast<BYTE>(area.last.column)};
    return {{.sref = {1, cells}}, xltypeSRef};
}

// Each cell gets its own row number, which CalculateAndRead counts on when it checks the results.
void SetNumbers(int rows)
{
    Block(rows).ForEach([](Position cell) {
        XLOPER target = ReferenceTo(Area::Of(cell));
        XLOPER number{{.num = static_cast<double>(cell.row)}, xltypeNum};
        Check(Excel4(xlSet, nullptr, 2, &target, &number) == xlretSuccess);
    });
}

void CalculateAndRead(int rows)
{
    char storage[xlMaxTextLength + 1];
    XLOPER formula = MakeOper("=Sheet1!RC*2+1", storage);
    XLOPER block = ReferenceTo(Block(rows));
    // The references name no sheet and so mean the current one: the formulas go on the inserted
    // sheet and read the same cell of Sheet1. Row 199 must give 399.
    Excel4(xlcWorkbookInsert, nullptr, 0);
    Excel4(xlcFormulaFill, nullptr, 2, &formula, &block);
    Excel4(xlcCalculateDocument, nullptr, 0);
    Block(rows).ForEach([](Position cell) {
        XLOPER source = ReferenceTo(Area::Of(cell));
        XLOPER value{};
        Check(Excel4(xlCoerce, &value, 1, &source) == xlretSuccess && value.val.num == cell.row * 2 + 1);
    });
}

// The seconds of the work, on a fresh workbook.
template <class Work>
auto OnFreshWorkbook(int rows, Work work)
{
    // Only the work is timed, not the making or closing of the application. The captures are
    // copies because the lambda outlives this call.
    return [=] {
        const Application application({});
        return Seconds([&] { work(rows); });
    };
}

void Everything(int rows)
{
    SetNumbers(rows);
    CalculateAndRead(rows);
}

auto MapStores(int rows)
{
    return [rows] {
        std::unordered_map<int, double> cells;
        return Seconds(
            [&] { Block(rows).ForEach([&](Position cell) { cells[cell.row * xlSheetColumns + cell.column] = 1; }); });
    };
}

constexpr double Cells(int rows)
{
    return static_cast<double>(rows) * COLUMNS;
}
} // namespace

int main()
{
    const double largeToSmall =
        RatioPerRunInTurn(OnFreshWorkbook(LARGE_ROWS, Everything), OnFreshWorkbook(SMALL_ROWS, Everything));
    const double setToStore = RatioPerRunInTurn(OnFreshWorkbook(LARGE_ROWS, SetNumbers), MapStores(LARGE_ROWS));
    Ratios ratios;
    // The ratio is per run, so it is scaled by 10000 / 100000: a large run 12 times as long
    // reports 1.20.
    ratios.Report("spreadsheet_cell_cost_100000_to_10000", largeToSmall * Cells(SMALL_ROWS) / Cells(LARGE_ROWS), 1.5);
    ratios.Report("spreadsheet_set_to_map_store", setToStore, 10);
    return ratios.ExitCode();
}
