#include "support/checked/heap.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/handles.h"

namespace
{
constexpr unsigned char GUARD_BYTE = 0xFD;
constexpr unsigned char FRESH_BYTE = 0xCD;
constexpr unsigned char FREED_BYTE = 0xDD;
constexpr size_t GUARD_SIZE = 24;

struct alignas(16) Header
{
    size_t size;
    unsigned char guard[GUARD_SIZE];
};

// Every module has its own copy of this file; they meet in a section named after the process. The first module to
// map it keeps its view and its handle to the end of the process, since blocks are deleted until the very end, and
// leaves the view's address in the section; every later module counts in that view and gives back its own view and
// handle at once, so that a library loaded and freed again and again leaves nothing behind each time.
struct SharedCount
{
    LONG blocks;
    SharedCount* first;
};

LONG* OpenSharedCount()
{
    char name[40];
    std::snprintf(name, sizeof name, "VnLiveHeapBlocks%lu", GetCurrentProcessId());
    OwnedHandle section(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedCount), name));
    auto* const view =
        static_cast<SharedCount*>(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, sizeof(SharedCount)));
    if (!view)
        return nullptr;
    auto* const first = static_cast<SharedCount*>(
        InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&view->first), view, nullptr));
    if (!first)
    {
        section.Detach();
        return &view->blocks;
    }
    UnmapViewOfFile(view);
    return &first->blocks;
}

// Not a local static: its guard takes the thread library's locks, which allocate on first use in each module and
// stay behind when a library that is loaded for one call is freed again.
std::atomic<LONG*> g_count{nullptr};

LONG& LiveCount()
{
    LONG* count = g_count.load(std::memory_order_acquire);
    if (count)
        return *count;
    LONG* const opened = OpenSharedCount();
    // Another thread of this module got there first, with the same view.
    if (g_count.compare_exchange_strong(count, opened, std::memory_order_acq_rel))
        return *opened;
    return *count;
}

void CheckGuard(const unsigned char* guard, const char* fault)
{
    static constexpr char intact[] = "\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD"
                                     "\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD\xFD";
    if (std::memcmp(guard, intact, GUARD_SIZE) == 0)
        return;
    std::fprintf(stderr, "Heap fault: %s\n", fault);
    std::fflush(nullptr);
    __builtin_trap();
}
} // namespace

long LiveHeapBlocks()
{
    return LiveCount();
}

void* operator new(size_t size)
{
    constexpr size_t overhead = sizeof(Header) + GUARD_SIZE;
    auto* header = size <= SIZE_MAX - overhead ? static_cast<Header*>(std::malloc(size + overhead)) : nullptr;
    if (!header)
        throw std::bad_alloc();

    auto* block = reinterpret_cast<unsigned char*>(header + 1);
    header->size = size;
    std::memset(header->guard, GUARD_BYTE, GUARD_SIZE);
    std::memset(block, FRESH_BYTE, size);
    std::memset(block + size, GUARD_BYTE, GUARD_SIZE);
    InterlockedIncrement(&LiveCount());
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    CheckGuard(header->guard, "a block was deleted twice, never allocated, or written before its start");
    CheckGuard(static_cast<unsigned char*>(block) + header->size, "a block was written past its end");
    std::memset(header, FREED_BYTE, sizeof(Header) + header->size);
    // The compiler would drop a fill of memory that is freed next.
    asm volatile("" : : "r"(header) : "memory");
    InterlockedDecrement(&LiveCount());
    std::free(header);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}
