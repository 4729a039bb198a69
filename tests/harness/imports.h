// Takes the place of a function that one module imports by name, for as long as it lives: that module's calls reach
// the replacement, the rest of the process the original. For tests that watch or steer what the code calls.
#pragma once

#include <windows.h>

#include "support/scope.h"

class ReplacedImport : Pinned
{
public:
    // A module that imports no such function fails the test, and nothing is replaced.
    ReplacedImport(HMODULE module, const char* function, void* replacement);
    ~ReplacedImport();

    // What the module called before; the replacement may pass calls on to it.
    template <class Function>
    Function* Original() const
    {
        return reinterpret_cast<Function*>(m_original);
    }

private:
    void** m_slot;
    void* m_original = nullptr;
};
