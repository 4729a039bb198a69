#include "support/module.h"

#include "support/text.h"

// The linker puts this symbol at the start of every module.
extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE ThisModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
}

std::string ModuleDirectory(HMODULE module)
{
    const std::string path = ModulePath(module);
    return path.substr(0, path.rfind('\\') + 1);
}

std::string LoadResourceString(HINSTANCE module, UINT id)
{
    // With a size of 0 the call points at the resource itself, which has no terminator.
    const wchar_t* text = nullptr;
    const int length = module ? LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0) : 0;
    return length > 0 ? ToNarrow({text, static_cast<size_t>(length)}) : std::string();
}
