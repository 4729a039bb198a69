// The place of an operation in its interface's table, with QueryInterface at 0.
#pragma once

#include <cstdint>
#include <cstring>

// A pointer to a virtual member begins with its byte offset in the table, plus 1.
template <class Operation>
int SlotOf(Operation operation)
{
    uintptr_t offset = 0;
    std::memcpy(&offset, &operation, sizeof offset);
    return static_cast<int>((offset - 1) / sizeof(void*));
}
