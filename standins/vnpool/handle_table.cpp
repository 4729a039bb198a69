/*
 * Hands out slots, takes them back, and keeps a pool and its members in one ring. Add reuses the
 * oldest free slot or grows the table. Remove unlinks a slot and queues it last.
 */
#include "standins/vnpool/handle_table.h"

#include <new>

namespace
{
// Slots rest a while before they are used again, so that their few generations last long.
constexpr size_t RESTING_SLOTS = 4096;
} // namespace

uint32_t HandleTable::TakeSlot()
{
    if (m_freeCount > RESTING_SLOTS)
    {
        --m_freeCount;
        return std::exchange(m_firstFree, m_slots[m_firstFree].next);
    }
    if (m_slots.size() > INDEX_MASK)
        return 0;
    try
    {
        m_slots.emplace_back();
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    return static_cast<uint32_t>(m_slots.size() - 1);
}

HEAP_HANDLE HandleTable::Add(Kind kind, HEAP_HANDLE pool)
{
    const uint32_t index = TakeSlot();
    if (index == 0)
        return 0;

    Slot& slot = m_slots[index];
    slot.kind = kind;
    slot.previous = pool ? IndexOf(pool) : index;
    // A new pool is a ring of one; a member goes in right behind its pool.
    slot.next = pool ? m_slots[slot.previous].next : index;
    m_slots[slot.previous].next = index;
    m_slots[slot.next].previous = index;
    return HandleOf(index);
}

void HandleTable::Remove(HEAP_HANDLE handle)
{
    const uint32_t index = IndexOf(handle);
    Slot& slot = m_slots[index];
    m_slots[slot.previous].next = slot.next;
    m_slots[slot.next].previous = slot.previous;
    // The reset frees the slot's block or records. The generation runs to 127 and then starts
    // again at 0.
    slot = {.generation = static_cast<uint8_t>((slot.generation + 1) & GENERATION_MASK)};

    (m_freeCount++ ? m_slots[m_lastFree].next : m_firstFree) = index;
    m_lastFree = index;
}
