/*
 * Implements the exported heap calls on one global handle table. A call first looks its handle up,
 * and a stale or wrong handle ends it with 0, null or FALSE, or with nothing done. Blocks keep
 * their bytes in the slot, while sets keep a Records object there. Record numbers count from 1 in
 * these calls and from 0 in Records, so they are shifted on the way in and out. Locks decide
 * whether a set's records may move.
 */
#include "standins/vnpool/vnpool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "standins/vnpool/handle_table.h"
#include "standins/vnpool/testing.h"

namespace
{
constexpr long MAX_ALLOCATION = 65535;

HandleTable g_table;
long g_allocationsToFailure = 0;

// Counts down to the one failure asked for. Armed with 2, the first call leaves 1 and passes, the
// second reaches 0 and fails, and later calls pass because 0 means disarmed.
bool MayAllocate()
{
    return g_allocationsToFailure == 0 || --g_allocationsToFailure > 0;
}

bool MayAllocateIn(HEAP_HANDLE pool)
{
    // The pool is checked first, so a call with a bad pool does not use up the countdown.
    return g_table.Find(pool, Kind::Pool) && MayAllocate();
}

Records* FindRecords(HEAP_HANDLE set)
{
    const Slot* slot = g_table.Find(set, Kind::Set);
    return slot ? slot->records.get() : nullptr;
}

// A set is also found by its handle with the set bit cleared.
Slot* FindBlockOrSet(HEAP_HANDLE handle)
{
    // A set's handle never matches as a block, since its lowest bit is set and a block's is clear.
    Slot* block = g_table.Find(handle, Kind::Block);
    return block ? block : g_table.Find(handle | HandleTable::SET_BIT, Kind::Set);
}

bool HasRecord(const Records* records, long number)
{
    return records && number >= 1 && static_cast<size_t>(number) <= records->Count();
}

// `first` must be the number of an existing record. A negative count means all the rest, and a
// larger one is cut: of 10 records, from 8 with count 5, it gives 3.
size_t CountFrom(const Records& records, long first, long count)
{
    const size_t rest = records.Count() - (first - 1);
    return count < 0 ? rest : std::min<size_t>(count, rest);
}
} // namespace

long WINAPI Heap_GetMaxAllocation()
{
    return MAX_ALLOCATION;
}

HEAP_HANDLE WINAPI Heap_Create(long)
{
    return MayAllocate() ? g_table.Add(Kind::Pool, 0) : 0;
}

void WINAPI Heap_Destroy(HEAP_HANDLE pool)
{
    if (!g_table.Find(pool, Kind::Pool))
        return;
    // Each removal changes what follows the pool, so the loop ends when the ring holds the pool
    // alone. The pool must go last, as it is the way into the ring.
    while (g_table.Next(pool) != pool)
        g_table.Remove(g_table.Next(pool));
    g_table.Remove(pool);
}

void WINAPI Heap_Compact(HEAP_HANDLE, int)
{
    // Blocks never move.
}

long WINAPI Heap_GetSize(HEAP_HANDLE pool)
{
    long size = 0;
    if (g_table.Find(pool, Kind::Pool))
    {
        for (HEAP_HANDLE member = g_table.Next(pool); member != pool; member = g_table.Next(member))
            size += Heap_AllocSize(member);
    }
    return size;
}

HEAP_HANDLE WINAPI Heap_Alloc(HEAP_HANDLE pool, long size)
{
    if (size < 0 || !MayAllocateIn(pool))
        return 0;
    std::unique_ptr<std::byte[]> memory(new (std::nothrow) std::byte[size]());
    const HEAP_HANDLE block = memory ? g_table.Add(Kind::Block, pool) : 0;
    // Looked up only after Add, which may move the slots. If the table was full, `block` is 0,
    // nothing is found, and the memory is freed on return.
    if (Slot* slot = g_table.Find(block, Kind::Block))
    {
        slot->block = std::move(memory);
        slot->blockSize = size;
    }
    return block;
}

void WINAPI Heap_Free(HEAP_HANDLE block)
{
    if (g_table.Find(block, Kind::Block))
        g_table.Remove(block);
}

void* WINAPI Heap_GetAddress(HEAP_HANDLE handle)
{
    const Slot* slot = FindBlockOrSet(handle);
    if (!slot)
        return nullptr;
    return slot->records ? slot->records->At(0) : slot->block.get();
}

void* WINAPI Heap_Lock(HEAP_HANDLE handle)
{
    // The count does more than bookkeeping: while it is above 0, growing or deleting keeps earlier
    // records at their addresses.
    if (Slot* slot = FindBlockOrSet(handle))
        ++slot->locks;
    return Heap_GetAddress(handle);
}

void WINAPI Heap_Unlock(HEAP_HANDLE handle)
{
    if (Slot* slot = FindBlockOrSet(handle); slot && slot->locks > 0)
        --slot->locks;
}

long WINAPI Heap_AllocSize(HEAP_HANDLE handle)
{
    const Slot* slot = FindBlockOrSet(handle);
    if (!slot)
        return 0;
    return static_cast<long>(slot->records ? slot->records->LogicalSize() : slot->blockSize);
}

HEAP_HANDLE WINAPI Heap_RecordAlloc(HEAP_HANDLE pool, long count, long width, long step)
{
    if (count < 0 || width < 1 || step < 0 || !MayAllocateIn(pool))
        return 0;
    // A set that starts with records is anchored and never moves; one that starts empty may move
    // as it grows. Step 0 is taken as 1.
    std::unique_ptr<Records> records(new (std::nothrow) Records(width, std::max(step, 1L), count > 0));
    // The records are made before the handle, so a failure leaves no set behind in the table.
    const HEAP_HANDLE set = records && records->Insert(0, count, false) ? g_table.Add(Kind::Set, pool) : 0;
    if (Slot* slot = g_table.Find(set, Kind::Set))
        slot->records = std::move(records);
    return set;
}

void WINAPI Heap_RecordFree(HEAP_HANDLE, HEAP_HANDLE set)
{
    if (g_table.Find(set, Kind::Set))
        g_table.Remove(set);
}

BOOL WINAPI Heap_RecordHandle(HEAP_HANDLE handle)
{
    // Looks at the bit alone, so a stale set handle still answers TRUE.
    return (handle & HandleTable::SET_BIT) != 0;
}

long WINAPI Heap_RecordCount(HEAP_HANDLE set)
{
    const Records* records = FindRecords(set);
    return records ? static_cast<long>(records->Count()) : 0;
}

long WINAPI Heap_RecordSize(HEAP_HANDLE set)
{
    const Records* records = FindRecords(set);
    return records ? static_cast<long>(records->Width()) : 0;
}

long WINAPI Heap_RecordBlockSize(HEAP_HANDLE set)
{
    const Records* records = FindRecords(set);
    return records ? static_cast<long>(records->Step()) : 0;
}

void* WINAPI Heap_RecordGetAddress(HEAP_HANDLE set, long number)
{
    const Records* records = FindRecords(set);
    return HasRecord(records, number) ? records->At(number - 1) : nullptr;
}

BOOL WINAPI Heap_RecordGet(HEAP_HANDLE set, long number, void* value)
{
    const Records* records = FindRecords(set);
    if (!HasRecord(records, number) || !value)
        return FALSE;
    std::memmove(value, records->At(number - 1), records->Width());
    return TRUE;
}

BOOL WINAPI Heap_RecordSet(HEAP_HANDLE set, long number, const void* value)
{
    const Records* records = FindRecords(set);
    if (!HasRecord(records, number) || !value)
        return FALSE;
    std::memmove(records->At(number - 1), value, records->Width());
    return TRUE;
}

HEAP_HANDLE WINAPI Heap_RecordExpand(HEAP_HANDLE pool, HEAP_HANDLE set, long before, long count, const void* value)
{
    const Slot* slot = g_table.Find(set, Kind::Set);
    if (!slot || count < 0 || !MayAllocateIn(pool))
        return 0;

    Records& records = *slot->records;
    // New records go in front of record `before`; a number without a record, such as -1, appends
    // them. With 3 records, `before` 2 gives index 1.
    const size_t index = HasRecord(&records, before) ? before - 1 : records.Count();
    // The value may be one of the records that are about to move.
    const std::string bytes = value ? std::string(static_cast<const char*>(value), records.Width()) : std::string();
    // A locked set that is not anchored can grow only into room it already has. On failure its
    // records are as they were.
    if (!records.Insert(index, count, slot->locks > 0))
        return 0;
    for (long copy = 0; copy < count; ++copy)
        std::memcpy(records.At(index + copy), bytes.data(), bytes.size());
    return set;
}

HEAP_HANDLE WINAPI Heap_RecordResize(HEAP_HANDLE pool, HEAP_HANDLE set, long count)
{
    const long present = Heap_RecordCount(set);
    if (count >= present)
        return Heap_RecordExpand(pool, set, -1, count - present, nullptr);
    // Shrinking deletes from the first surplus record to the end: from 5 records to 2, it starts
    // at 3.
    return count >= 0 && Heap_RecordDelete(set, count + 1, -1) ? set : 0;
}

HEAP_HANDLE WINAPI Heap_RecordInsert(HEAP_HANDLE pool, HEAP_HANDLE set, long, long count, long)
{
    return Heap_RecordExpand(pool, set, 1, count, nullptr);
}

BOOL WINAPI Heap_RecordDelete(HEAP_HANDLE set, long first, long count)
{
    const Slot* slot = g_table.Find(set, Kind::Set);
    if (!slot || !HasRecord(slot->records.get(), first))
        return FALSE;
    // With a lock held, the records after the gap move down, even if fewer lie before it.
    slot->records->Erase(first - 1, CountFrom(*slot->records, first, count), slot->locks > 0);
    return TRUE;
}

long WINAPI Heap_RecordLookup(HEAP_HANDLE set, long first, long count, long keyStart, long keyLength, const void* key)
{
    const Records* records = FindRecords(set);
    if (!HasRecord(records, first) || !key || keyStart < 1 || static_cast<size_t>(keyStart) > records->Width())
        return 0;
    const size_t offset = keyStart - 1;
    // A negative length takes the key to the end of the record: with width 10 and start 4, the
    // offset is 3 and the length 7. Length 0 matches the first record searched.
    const size_t length = keyLength < 0 ? records->Width() - offset : keyLength;
    if (length > records->Width() - offset)
        return 0;

    const size_t end = first - 1 + CountFrom(*records, first, count);
    for (size_t index = first - 1; index < end; ++index)
    {
        if (std::memcmp(records->At(index) + offset, key, length) == 0)
            return static_cast<long>(index + 1);
    }
    return 0;
}

BOOL WINAPI Heap_TestFailAllocation(long n)
{
    // A negative n disarms like 0. The old countdown is above 0 only if its failure has not
    // happened yet.
    return std::exchange(g_allocationsToFailure, std::max(n, 0L)) > 0;
}

long WINAPI Heap_TestLiveCount()
{
    return static_cast<long>(g_table.LiveCount());
}
