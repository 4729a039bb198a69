// How the run time's getters answer: with a borrowed pointer, and whether there is one.
#pragma once

#include <windows.h>

template <class Value>
BOOL Lend(Value* value, Value** result)
{
    *result = value;
    return value != nullptr;
}
