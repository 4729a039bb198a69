// The data manager's cost per item must not grow with the number of items.
#include <random>
#include <string>

#include "bench/ratios.h"
#include "include/vncore_sibling.h"

namespace
{

constexpr int FEW = 5'000;
constexpr int MANY = 50'000;
const std::string LINE(60, 'x');

// Each answers the seconds that its measured part took, in a fresh task.
using Scenario = double (*)(DM_HANDLE task, int items);

double FillAndDestroyScript(DM_HANDLE task, int items)
{
    return Seconds([&] {
        const dm::OwnedHandle script(DM_ScriptCreate(nullptr, 0, task));
        for (int n = 0; n < items; ++n)
            DM_ScriptInsertStr(script.Get(), -1, LINE.c_str(), 0);
    });
}

double FillAndDestroyVector(DM_HANDLE, int items)
{
    return Seconds([&] {
        std::vector<std::string> lines;
        for (int n = 0; n < items; ++n)
            lines.emplace_back(LINE.c_str());
    });
}

void ReadTexts(DM_HANDLE list, int items)
{
    for (int n = 0; n < items; ++n)
    {
        DM_DATA value;
        char chars[64];
        DM_DataListGetNth(list, n, &value);
        DM_TextExtractStr(DM_DataToHandle(value), 0, -1, chars, sizeof chars);
    }
}

// The way a server's reply is kept.
double DataListOfOwnTexts(DM_HANDLE task, int items)
{
    return Seconds([&] {
        const dm::OwnedHandle list(DM_DataListCreate(DMLIST_REPEATS, task));
        const DM_HANDLE heap = BDM_ObjDecodeHeap(task);
        for (int n = 0; n < items; ++n)
        {
            const DMRec* const text = BDM_TextLineCreate(LINE.c_str(), 0, heap, list.Get(), 0, 0);
            DM_DataListInsert(list.Get(), -1, DM_DataFromHandle(text->self));
        }
        ReadTexts(list.Get(), items);
    });
}

double HandleListOfOwnTexts(DM_HANDLE task, int items)
{
    return Seconds([&] {
        const dm::OwnedHandle list(DM_HandleListCreate(DMCLASS_BASE, 0, task));
        const DM_HANDLE heap = BDM_ObjDecodeHeap(task);
        for (int n = 0; n < items; ++n)
            DM_HandleListInsert(list.Get(), -1, BDM_TextLineCreate(LINE.c_str(), 0, heap, list.Get(), 0, 0)->self);
    });
}

// The way a client would do it, in a list that refuses repeats.
double DataListOfPublicTexts(DM_HANDLE task, int items)
{
    return Seconds([&] {
        const dm::OwnedHandle heap(DM_HeapCreate(task, 0));
        const DM_HANDLE list = DM_DataListCreate(0, heap.Get());
        for (int n = 0; n < items; ++n)
            DM_DataListInsert(list, -1, DM_DataFromHandle(DM_TextCreate(LINE.c_str(), 0, heap.Get())));
        ReadTexts(list, items);
    });
}

double TakeAndFreeRuns(DM_HANDLE task, int items)
{
    const int slot = dm::SlotOf(task);
    std::vector<DMRec*> records(2 * items);
    std::ranges::generate(records, [slot] { return DMObj_New(0, slot, 0); });
    for (int n = 0; n < items; ++n)
        DMObj_Delete(records[2 * n]);

    records.resize(items);
    return Seconds([&] {
        std::ranges::generate(records, [slot] { return DMObj_New(0, slot, -2); });
        for (DMRec* const first : records)
        {
            DMObj_Delete(first->After());
            DMObj_Delete(first);
        }
    });
}

// Each side holds its names alone, as a directory of that size does: its extra cost in the caches is part of the
// growth.
double InsertAndLookUpNames(DM_HANDLE task, int items)
{
    std::vector<DMRec*> names;
    for (int n = 0; n < items; ++n)
    {
        const std::string name = "N" + std::to_string(n);
        names.push_back(BDM_TextLineCreate(name.c_str(), 0, BDM_ObjDecodeHeap(task), 0, DMOBJ_PRIVATE, 0));
    }
    std::ranges::shuffle(names, std::mt19937(1));
    DMRec* const directory = BDM_DirCreate(task, DMSL_SHORT);
    return Seconds([&] {
        for (DMRec* const name : names)
            BDM_DirInsert(directory, name);
        for (const DMRec* const name : names)
            BDM_DirLookup(directory, dm::DataOf<char>(name));
    });
}

// A measure of the scenario, each run in a fresh task.
auto InFreshTask(Scenario scenario, int items)
{
    return [=] {
        const OwnedWindow host(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
        return scenario(DM_TaskRegister(0, host.Get()), items);
    };
}

double Growth(Scenario scenario, int leastSamples = SAMPLES)
{
    return RatioPerRunInTurn(InFreshTask(scenario, MANY), InFreshTask(scenario, FEW), LEAST_SAMPLING_SECONDS,
                             leastSamples) *
           FEW / MANY;
}

} // namespace

int main()
{
    Ratios ratios;
    ratios.Report("script-growth", Growth(FillAndDestroyScript), 2);
    ratios.Report("data-list-own-texts-growth", Growth(DataListOfOwnTexts), 2);
    ratios.Report("data-list-public-texts-growth", Growth(DataListOfPublicTexts), 2);
    ratios.Report("handle-list-own-texts-growth", Growth(HandleListOfOwnTexts), 2);
    ratios.Report("record-run-growth", Growth(TakeAndFreeRuns), 2);
    // A pair of its samples takes seconds (each run fills a fresh task with its names), and on a busy machine the
    // single ratios lay from 1.27 to 2.22 in one run of 24 pairs: the median of 21 pairs lay from 1.54 to 1.86 over
    // five runs in a row. Three times as many pairs let it settle.
    ratios.Report("name-growth", Growth(InsertAndLookUpNames, 3 * SAMPLES), 3);
    ratios.Report("script-to-vector",
                  RatioPerRunInTurn(InFreshTask(FillAndDestroyScript, MANY), InFreshTask(FillAndDestroyVector, MANY)),
                  5);
    return ratios.ExitCode();
}
