// A heap wraps one pool and, in the record after it, lists the public objects made in it.
// Its `info` word is the class of its owner: a task, a view, or the heap itself for one that a client made.
#pragma once

#include <windows.h>

namespace core
{

constexpr DWORD DEFAULT_HEAP_SIZE = 4096;

// A view's heap comes after the view's two name records.
constexpr DWORD VIEW_HEAP_DISTANCE = 3;

} // namespace core
