// Exports of VNPOOL32.DLL for tests. No deliverable calls them.
#pragma once

#include <windows.h>

extern "C" {

// Makes the n-th allocation from now fail, once: a pool, a block, a set, or a set's growth. 0 disarms.
// Answers whether an earlier failure was still waiting.
BOOL WINAPI Heap_TestFailAllocation(long n);

// The pools, blocks and sets that exist.
long WINAPI Heap_TestLiveCount();
}
