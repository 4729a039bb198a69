/*
 * Keeps a set's records contiguous while gaps are opened and closed. An anchored set commits more
 * of one reserved range and so stays in place; another set moves to a larger block. Erasing near
 * the front may leave m_first inside that block, so m_room shrinks with it.
 */
#include "standins/vnpool/records.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace
{
constexpr size_t MAX_ANCHORED_RECORDS = 0x400000;
constexpr size_t MAX_BYTES = LONG_MAX / 2;
} // namespace

Records::Records(size_t width, size_t step, bool anchored) : m_width(width), m_step(step), m_anchored(anchored) {}

size_t Records::LogicalSize() const
{
    // Whole steps, and at least one: 5 records of width 10 with step 4 take 2 steps, or 80 bytes.
    return std::max<size_t>(1, (m_count + m_step - 1) / m_step) * m_step * m_width;
}

bool Records::Insert(size_t index, size_t count, bool stayPut)
{
    if (count == 0)
        return true;
    // Divides instead of multiplying, so a huge count cannot overflow.
    if (count > MAX_BYTES / m_width - m_count)
        return false;

    const size_t total = m_count + count;
    if (total > m_room && !(m_anchored ? Commit(total) : !stayPut && Reallocate(total)))
        return false;
    std::memmove(At(index + count), At(index), (m_count - index) * m_width);
    std::memset(At(index), 0, count * m_width);
    m_count = total;
    return true;
}

void Records::Erase(size_t index, size_t count, bool stayPut)
{
    if (count == 0)
        return;
    const size_t after = m_count - index - count;
    // Moves the shorter side. An anchored set must not do so, because Commit counts from m_first.
    if (index < after && !stayPut && !m_anchored)
    {
        std::memmove(At(count), At(0), index * m_width);
        m_first = At(count);
        m_room -= count;
    }
    else
    {
        std::memmove(At(index), At(index + count), after * m_width);
    }
    m_count -= count;
}

bool Records::Commit(size_t count)
{
    const size_t most = std::min(MAX_ANCHORED_RECORDS, MAX_BYTES / m_width);
    if (!m_reserved)
    {
        m_reserved.Reset(VirtualAlloc(nullptr, most * m_width, MEM_RESERVE, PAGE_NOACCESS));
        m_first = static_cast<std::byte*>(m_reserved.Get());
    }
    // Committing pages again leaves their contents alone, so the whole range is simply asked for.
    if (!m_reserved || count > most || !VirtualAlloc(m_first, count * m_width, MEM_COMMIT, PAGE_READWRITE))
        return false;
    m_room = count;
    return true;
}

bool Records::Reallocate(size_t count)
{
    const size_t room = std::max(count, 2 * m_count);
    std::unique_ptr<std::byte[]> memory(new (std::nothrow) std::byte[room * m_width]);
    if (!memory)
        return false;
    std::copy(At(0), At(m_count), memory.get());
    m_movable = std::move(memory);
    m_first = m_movable.get();
    m_room = room;
    return true;
}
