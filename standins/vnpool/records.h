// The memory of one record set: contiguous records with room to grow. Indexes count from 0 here.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "support/handles.h"

class Records
{
public:
    // An anchored set reserves address space for its largest size, so that it grows in place.
    Records(size_t width, size_t step, bool anchored);

    size_t Width() const { return m_width; }
    size_t Step() const { return m_step; }
    size_t Count() const { return m_count; }
    size_t LogicalSize() const;
    std::byte* At(size_t index) const { return m_first + index * m_width; }

    // Opens a zero-filled gap. With `stayPut` the records before it keep their addresses, or the call fails.
    bool Insert(size_t index, size_t count, bool stayPut);
    void Erase(size_t index, size_t count, bool stayPut);

private:
    static void Unreserve(void* memory) { VirtualFree(memory, 0, MEM_RELEASE); }
    bool Commit(size_t count);
    bool Reallocate(size_t count);

    size_t m_width;
    size_t m_step;
    bool m_anchored;
    size_t m_count = 0;
    size_t m_room = 0; // in records, from m_first
    std::byte* m_first = nullptr;
    std::unique_ptr<std::byte[]> m_movable;
    Owned<void*, Unreserve> m_reserved;
};
