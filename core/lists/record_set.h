// The pool record set in which a list keeps its entries, with positions counted from 0.
// A set may move when it grows, so a span of it is good only until the list changes.
#pragma once

#include <algorithm>
#include <span>

#include "include/vncore_sibling.h"

namespace core
{

constexpr WORD DEFAULT_CAPACITY = 32;
constexpr LONG AT_END = -1;

// How many of `total` items a range covers. A negative count runs to the end, and so does one that reaches past it.
constexpr LONG CutCount(LONG start, LONG count, LONG total)
{
    if (start < 0 || start >= total)
        return 0;
    return count < 0 ? total - start : std::min(count, total - start);
}

constexpr bool IsInside(LONG position, LONG total)
{
    return position >= 0 && position < total;
}

inline DWORD PoolOf(const DMRec* object)
{
    return BDM_HeapGetHMHeap(object->heap);
}

inline LONG CountOf(const DMRec* list)
{
    return list->dataBlock != 0 ? Heap_RecordCount(list->dataBlock) : 0;
}

template <class Item>
std::span<Item> ItemsOf(const DMRec* list)
{
    const LONG count = CountOf(list);
    if (count == 0)
        return {};
    return {static_cast<Item*>(Heap_RecordGetAddress(list->dataBlock, 1)), static_cast<size_t>(count)};
}

template <class Item>
std::span<Item> RangeOf(std::span<Item> items, LONG start, LONG count)
{
    count = CutCount(start, count, static_cast<LONG>(items.size()));
    return count > 0 ? items.subspan(start, count) : std::span<Item>();
}

// The room that a copy of the list should start with.
inline WORD CapacityOf(const DMRec* list)
{
    return list->dataBlock != 0 ? static_cast<WORD>(Heap_RecordBlockSize(list->dataBlock)) : DEFAULT_CAPACITY;
}

inline bool EnsureSet(DMRec* list, WORD width, WORD capacity = DEFAULT_CAPACITY)
{
    if (list->dataBlock == 0)
        list->dataBlock = Heap_RecordAlloc(PoolOf(list), 0, width, capacity);
    return list->dataBlock != 0;
}

// Takes the answer of a pool call that may have moved the set; after a failure the old one stands.
inline bool AdoptSet(DMRec* list, DWORD set)
{
    if (set != 0)
        list->dataBlock = set;
    return set != 0;
}

// Inserts `count` copies of an item (null: zeros) before a position, or at the end for one outside the list.
inline bool InsertItems(DMRec* list, LONG position, LONG count, const void* item)
{
    const LONG before = position != AT_END && IsInside(position, CountOf(list)) ? position + 1 : AT_END;
    return AdoptSet(list, Heap_RecordExpand(PoolOf(list), list->dataBlock, before, count, item));
}

// Removes a range that lies inside the list. The set goes with the last item.
inline void RemoveItems(DMRec* list, LONG start, LONG count)
{
    if (count < CountOf(list))
        Heap_RecordDelete(list->dataBlock, start + 1, count);
    else
        Heap_RecordFree(PoolOf(list), std::exchange(list->dataBlock, 0));
}

constexpr short WHOLE_ITEM = -1;

// The position of the first item of the range whose bytes at `keyOffset` equal the key.
inline LONG FindItem(const DMRec* list, LONG start, LONG count, const void* key, WORD keyOffset = 0,
                     LONG keyLength = WHOLE_ITEM)
{
    count = CutCount(start, count, CountOf(list));
    const LONG number =
        count > 0 ? Heap_RecordLookup(list->dataBlock, start + 1, count, keyOffset + 1, keyLength, key) : 0;
    return number > 0 ? number - 1 : DM_NOT_FOUND;
}

// Moves an item so that it comes before what is now at `position`, or last. Needs no memory, and so cannot fail.
template <class Item>
void MoveItem(std::span<Item> items, LONG from, LONG position)
{
    const auto item = items.begin() + from;
    const auto target = IsInside(position, static_cast<LONG>(items.size())) ? items.begin() + position : items.end();
    if (target > item)
        std::rotate(item, item + 1, target);
    else
        std::rotate(target, item, item + 1);
}

} // namespace core
