// A test's own function in the place of one that a loaded library imports by name, for as long as the replacement
// lives: the test sees, or decides, what the library asks of the system and of the libraries below it.
#pragma once

#include "support/scope.h"

class ImportReplacement : Pinned
{
public:
    // A function that the library does not import fails the test.
    ImportReplacement(const char* library, const char* function, void* replacement);
    ~ImportReplacement();

private:
    void** m_slot;
    void* m_original = nullptr;
};
