// Libraries and their resources. `support` is linked statically, so "this module" is the file that holds the caller.
#pragma once

#include <windows.h>

#include <string>

HINSTANCE ThisModule();

// The module's file with its directory; empty on failure.
std::string ModulePath(HMODULE module);

// The module's directory, ending in a backslash.
std::string ModuleDirectory(HMODULE module);

// A whole string of the module's string table; empty when there is none.
std::string LoadResourceString(HINSTANCE module, UINT id);

// `name` may be MAKEINTRESOURCEA(ordinal). Use as `FindExport<decltype(&Function)>(module, "Function")`.
template <class FunctionPointer>
FunctionPointer FindExport(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<FunctionPointer>(GetProcAddress(module, name)) : nullptr;
}
