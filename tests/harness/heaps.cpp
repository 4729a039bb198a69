#include "tests/harness/heaps.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <span>

long BusyHeapEntries()
{
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    long busy = 0;
    for (const HANDLE heap : std::span(heaps.data(), count))
    {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            busy += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
        HeapUnlock(heap);
    }
    return busy;
}
