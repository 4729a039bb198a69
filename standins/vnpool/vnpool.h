// The handle heap under the data manager (VNPOOL32.DLL): pools that hold blocks and sets of fixed-width records.
// A pool owns all that was allocated in it. Records count from 1. A stale or zero handle gives null or 0.
#pragma once

#include <windows.h>

#include <cstdint>

// Never an address; 0 is failure. Unique over all pools. Odd for a record set, even otherwise.
using HEAP_HANDLE = uint32_t;

// Strings of the library's own table.
constexpr int HEAP_MSG_NO_BLOCK = 2;
constexpr int HEAP_MSG_NO_POOL = 4;
constexpr int HEAP_MSG_NO_SET = 13;
constexpr int HEAP_MSG_NOT_RESIZED = 22;
constexpr int HEAP_MSG_NOT_EXPANDED = 32;

extern "C" {

// Advisory: larger blocks and sets succeed.
long WINAPI Heap_GetMaxAllocation();

HEAP_HANDLE WINAPI Heap_Create(long initialSize);
void WINAPI Heap_Destroy(HEAP_HANDLE pool);
void WINAPI Heap_Compact(HEAP_HANDLE pool, int fully);

// The sum of Heap_AllocSize over all that is in the pool.
long WINAPI Heap_GetSize(HEAP_HANDLE pool);

// A block is zero-filled and never moves.
HEAP_HANDLE WINAPI Heap_Alloc(HEAP_HANDLE pool, long size);
void WINAPI Heap_Free(HEAP_HANDLE block);

// These take a block or a set. A locked set stays put: it refuses to grow beyond its room.
void* WINAPI Heap_GetAddress(HEAP_HANDLE handle);
void* WINAPI Heap_Lock(HEAP_HANDLE handle);
void WINAPI Heap_Unlock(HEAP_HANDLE handle);

// Of a block, the size asked for; of a set, width x the count rounded up to whole steps, at least one.
long WINAPI Heap_AllocSize(HEAP_HANDLE handle);

// A set made with records in it never moves, and holds at most 0x400000. New records are zero-filled.
HEAP_HANDLE WINAPI Heap_RecordAlloc(HEAP_HANDLE pool, long count, long width, long step);
void WINAPI Heap_RecordFree(HEAP_HANDLE pool, HEAP_HANDLE set);
BOOL WINAPI Heap_RecordHandle(HEAP_HANDLE handle);
long WINAPI Heap_RecordCount(HEAP_HANDLE set);
long WINAPI Heap_RecordSize(HEAP_HANDLE set);      // the width
long WINAPI Heap_RecordBlockSize(HEAP_HANDLE set); // the step

void* WINAPI Heap_RecordGetAddress(HEAP_HANDLE set, long number);
BOOL WINAPI Heap_RecordGet(HEAP_HANDLE set, long number, void* value);
BOOL WINAPI Heap_RecordSet(HEAP_HANDLE set, long number, const void* value);

// These three answer the set, or 0 with the set intact. Expand inserts `count` copies of one record (null: zeros)
// before record `before`, or at the end for -1. Insert puts zero records at the front.
HEAP_HANDLE WINAPI Heap_RecordExpand(HEAP_HANDLE pool, HEAP_HANDLE set, long before, long count, const void* value);
HEAP_HANDLE WINAPI Heap_RecordResize(HEAP_HANDLE pool, HEAP_HANDLE set, long count);
HEAP_HANDLE WINAPI Heap_RecordInsert(HEAP_HANDLE pool, HEAP_HANDLE set, long reserved, long count, long unused);

// In these two a negative count runs to the end, and one past the end is cut. Deleting at the front costs nothing.
BOOL WINAPI Heap_RecordDelete(HEAP_HANDLE set, long first, long count);

// The first record whose bytes from `keyStart` (from 1) equal the key; 0 for none. A key length of -1 is the rest.
long WINAPI Heap_RecordLookup(HEAP_HANDLE set, long first, long count, long keyStart, long keyLength, const void* key);
}
