// The table behind every handle. A handle carries its slot's generation, so that a stale one finds nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "standins/vnpool/records.h"
#include "standins/vnpool/vnpool.h"

enum class Kind : uint8_t
{
    Free,
    Pool,
    Block,
    Set,
};

struct Slot
{
    Kind kind = Kind::Free;
    uint8_t generation = 0;
    uint16_t locks = 0;
    uint32_t blockSize = 0;

    // A pool and its members form a ring; free slots queue through `next`.
    uint32_t previous = 0;
    uint32_t next = 0;

    std::unique_ptr<std::byte[]> block;
    std::unique_ptr<Records> records;
};

class HandleTable
{
public:
    static constexpr HEAP_HANDLE SET_BIT = 1;

    // Null unless the handle is live and of that kind. Valid until the next Add.
    Slot* Find(HEAP_HANDLE handle, Kind kind)
    {
        const uint32_t index = IndexOf(handle);
        if (index >= m_slots.size())
            return nullptr;
        Slot& slot = m_slots[index];
        return slot.kind == kind && HandleOf(index) == handle ? &slot : nullptr;
    }

    // `pool` is a live pool, or 0 when adding one. Answers 0 when the table is full.
    HEAP_HANDLE Add(Kind kind, HEAP_HANDLE pool);
    void Remove(HEAP_HANDLE handle);

    // The next member of the same pool; the ring begins and ends at the pool itself.
    HEAP_HANDLE Next(HEAP_HANDLE handle) const { return HandleOf(m_slots[IndexOf(handle)].next); }

    size_t LiveCount() const { return m_slots.size() - 1 - m_freeCount; }

private:
    static constexpr int INDEX_BITS = 23;
    static constexpr uint32_t INDEX_MASK = (1u << INDEX_BITS) - 1;
    static constexpr uint8_t GENERATION_MASK = 0x7F;

    static uint32_t IndexOf(HEAP_HANDLE handle) { return handle >> 1 & INDEX_MASK; }

    HEAP_HANDLE HandleOf(uint32_t index) const
    {
        const Slot& slot = m_slots[index];
        return (uint32_t{slot.generation} << INDEX_BITS | index) << 1 | (slot.kind == Kind::Set ? SET_BIT : 0);
    }

    uint32_t TakeSlot();

    std::vector<Slot> m_slots = std::vector<Slot>(1); // slot 0 is never used
    uint32_t m_firstFree = 0;
    uint32_t m_lastFree = 0;
    size_t m_freeCount = 0;
};
