#include "tests/harness/imports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace
{
void** ImportSlot(HMODULE module, const char* function)
{
    auto* const base = reinterpret_cast<BYTE*>(module);
    if (!base)
        return nullptr;
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library)
    {
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++slot)
        {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slot->u1.Function);
        }
    }
    return nullptr;
}

void* Exchange(void** slot, void* function)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* const previous = std::exchange(*slot, function);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}
} // namespace

ReplacedImport::ReplacedImport(HMODULE module, const char* function, void* replacement)
    : m_slot(ImportSlot(module, function))
{
    EXPECT_NE(m_slot, nullptr) << function;
    if (m_slot)
        m_original = Exchange(m_slot, replacement);
}

ReplacedImport::~ReplacedImport()
{
    if (m_slot)
        Exchange(m_slot, m_original);
}
