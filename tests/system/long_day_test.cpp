// A long day with the add-in: the same round of work, again and again, on a query of DEMO. Whatever a round makes it
// gives back, so that what the process holds does not grow after the first round; and closing the add-in leaves
// nothing of the suite loaded, and no server running, that the add-in brought.
#include <windows.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "include/vncore.h"
#include "support/checked/heap.h"
#include "support/handles.h"
#include "support/module.h"
#include "support/text.h"
#include "tests/harness/heaps.h"
#include "tests/host_fixture/running_host.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/api/installed_add_in.h"

namespace
{
using spreadsheet::Texts;
using spreadsheet::Value;

constexpr int ROUNDS = 300;

// What the process holds, by kind.
using Holdings = std::map<std::string, long>;

// Through the add-in's own copy of the data manager, which the test does not load.
long DataManagerObjects()
{
    const HMODULE core = GetModuleHandleA("VNCORE.DLL");
    const auto task = FindExport<decltype(&DM_TaskLookup)>(core, "DM_TaskLookup");
    const auto count = FindExport<decltype(&DM_ClassGetCount)>(core, "DM_ClassGetCount");
    if (!task || !count)
        return -1;
    long objects = 0;
    for (int objClass = DMCLASS_HEAP; objClass <= DMCLASS_ALLOCATED; ++objClass)
        objects += count(task(), objClass, 0, 0);
    return objects;
}

long ComponentObjects()
{
    const ComPtr<IRunTimeControl> control = LoadedRunTimeControl();
    return control ? control->CountObjects() : -1;
}

// The contexts that the server keeps for each connection that is open, the add-in's among them.
long ServerContexts()
{
    long contexts = 0;
    for (long n = 0;; ++n)
    {
        const NL_HANDLE connection = NL_TestConnection(n);
        if (!connection)
            return contexts;
        contexts += std::stol(AskServer(connection, "SHOW SYSINFO(CONTEXTS)"));
    }
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    *reinterpret_cast<long*>(count) += process == GetCurrentProcessId();
    return TRUE;
}

BOOL CALLBACK CountWindowAndDescendants(HWND window, LPARAM count)
{
    CountWindow(window, count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

// Message-only windows are not among the top-level ones.
long Windows()
{
    long count = 0;
    EnumWindows(CountWindowAndDescendants, reinterpret_cast<LPARAM>(&count));
    for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr));)
        CountWindowAndDescendants(window, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Wine answers GetGuiResources with 0; its handle table, which the process environment block points to as on
// Windows, has a type byte in each entry that is in use.
long GdiObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<long>(count);
    struct Entry
    {
        UINT64 object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        UINT64 userPointer;
    };
    constexpr size_t TABLE_OFFSET = sizeof(void*) == 8 ? 0xF8 : 0x94;
    constexpr size_t ENTRIES = 0x10000;
    const auto* environment = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const auto* table = *reinterpret_cast<const Entry* const*>(environment + TABLE_OFFSET);
    if (!table)
        return -1;
    long count = 0;
    for (size_t n = 0; n < ENTRIES; ++n)
        count += table[n].type != 0;
    return count;
}

// What the process's heaps hold beyond operator new's blocks: the C runtime's own, the system's and OLE's strings.
long OtherHeapEntries()
{
    return BusyHeapEntries() - LiveHeapBlocks();
}

// OLE keeps freed strings for reuse, a few of each length; as the drills' texts grow, each new length would add to the
// heap until the texts are compacted. Without the cache a string goes back to the heap when it is freed.
bool TurnOffStringCache()
{
    const auto turnOff = FindExport<void(WINAPI*)()>(GetModuleHandleA("OLEAUT32.DLL"), "SetOaNoCache");
    if (turnOff)
        turnOff();
    return turnOff != nullptr;
}

// The heap figure that rises with the drills' steps: operator new's blocks, which only the checked build counts apart
// from the other entries.
#ifdef VN_CHECKED
constexpr const char* RISING_HEAP = "heap blocks";
#else
constexpr const char* RISING_HEAP = "other heap entries";
#endif

long RisingHeap()
{
#ifdef VN_CHECKED
    return LiveHeapBlocks();
#else
    return OtherHeapEntries();
#endif
}

Holdings Count()
{
    return {
        {"heap blocks", LiveHeapBlocks()},
        {"other heap entries", OtherHeapEntries()},
        {"data-manager objects", DataManagerObjects()},
        {"component objects", ComponentObjects()},
        {"server contexts", ServerContexts()},
        {"windows", Windows()},
        {"GDI objects", GdiObjects()},
    };
}

std::set<std::string> LoadedModules()
{
    std::set<std::string> paths;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0));
    MODULEENTRY32 module{sizeof module};
    for (BOOL more = Module32First(snapshot.Get(), &module); more; more = Module32Next(snapshot.Get(), &module))
        paths.insert(ToUpper(module.szExePath));
    return paths;
}

// What the add-in brought into the process beyond what Windows itself provides.
std::set<std::string> SuiteModulesSince(const std::set<std::string>& before)
{
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string system = ToUpper(windows) + '\\';
    std::set<std::string> added;
    for (const std::string& path : LoadedModules())
    {
        if (!before.contains(path) && !path.starts_with(system))
            added.insert(path);
    }
    return added;
}

class ALongDay : public testing::Test
{
protected:
    // Ends as it began: time across, product down, the eastern region, nothing written.
    void PlayRound()
    {
        EXPECT_EQ(excel.Run("VNRefresh", 5, 2, "Sheet1"), Value(true));
        EXPECT_EQ(excel.Run("VNDrill", 5, 1, "Sheet1"), Value(true));
        EXPECT_EQ(excel.Shown("A6"), "Tents");
        EXPECT_EQ(excel.Run("VNDrill", 5, 1, "Sheet1"), Value(true));

        EXPECT_EQ(excel.CallExport("VNSetDimensionEdge", "ACCIIA", id, "PRODUCT", 0, 1, true), Value(true));
        EXPECT_EQ(excel.Run("VNRunQuery", id), Value(true));
        EXPECT_EQ(excel.Rows("A5:C5"), (Texts{"Year 1996|294932.50|168212.00"}));
        EXPECT_EQ(excel.CallExport("VNSetDimensionEdge", "ACCIIA", id, "TIME", 0, 1, true), Value(true));
        EXPECT_EQ(excel.Run("VNRunQuery", id), Value(true));

        EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 1), Value(true));
        EXPECT_EQ(excel.Shown("B5"), "259995.00");
        EXPECT_EQ(excel.Run("VNChangePage", 5, 2, "Sheet1", 0, 0), Value(true));

        excel.Set("B5", 12345);
        EXPECT_EQ(excel.Run("VNWrite", 5, 2, "Sheet1"), Value(true));
        EXPECT_EQ(excel.Run("VNRollback", 5, 2, "Sheet1"), Value(true));
        EXPECT_EQ(excel.Rows("B5:C6"), (Texts{"294932.50|57524.50", "168212.00|30926.00"}));
    }

    const std::set<std::string> modulesBefore = LoadedModules();
    const bool stringCacheOff = TurnOffStringCache();
    InstalledAddIn addIn{InstalledAddIn::Opening::Now, {.automation = false}, TestServer::Launch::Later};
    spreadsheet::Spreadsheet& excel = addIn.Excel();
    const std::string id = addIn.PlaceSalesQuery();
};
} // namespace

TEST_F(ALongDay, HoldsNoMoreAfterTheFirstRoundAndLeavesNothingBehind)
{
    ASSERT_TRUE(stringCacheOff);
    // Equal counts mean something only if the count sees an object come and go.
    const long gdiObjects = GdiObjects();
    std::printf("GDI objects: %ld\n", gdiObjects);
    {
        const OwnedPen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        ASSERT_TRUE(pen);
        EXPECT_EQ(GdiObjects(), gdiObjects + 1);
    }
    EXPECT_EQ(GdiObjects(), gdiObjects);

    PlayRound();
    const Holdings first = Count();
    // The drills' steps stay in the query's definition, which the workbook keeps, until they are compacted at their
    // limit of length; the heap rises with them and falls at the compaction, some 190 rounds on. So the heap is held
    // to its highest point before then, everything else to the first round.
    long highestHeap = first.at(RISING_HEAP);
    for (int round = 2; round <= ROUNDS && !HasFailure(); ++round)
    {
        PlayRound();
        if (round <= ROUNDS / 2)
            highestHeap = std::max(highestHeap, RisingHeap());
    }
    Holdings last = Count();
    std::printf("%s: %ld after the first round, %ld at most up to round %d, %ld at the end\n", RISING_HEAP,
                first.at(RISING_HEAP), highestHeap, ROUNDS / 2, last.at(RISING_HEAP));
    EXPECT_LE(last.at(RISING_HEAP), highestHeap);
    last[RISING_HEAP] = first.at(RISING_HEAP);
    EXPECT_EQ(last, first);

    ASSERT_TRUE(addIn.Client().Server().IsRunning());
    const std::set<std::string> added = SuiteModulesSince(modulesBefore);
    EXPECT_TRUE(added.contains(ToUpper(addIn.AddInPath())));
    excel.CloseAddIn();
    for (const std::string& path : added)
        EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr) << path << " stays loaded.";
    EXPECT_FALSE(addIn.Client().Server().IsRunning());
}
