#include "standins/vnfault/vnfault.h"

#include <climits>
#include <string>
#include <vector>

#include "support/module.h"
#include "support/text.h"

namespace
{
struct Entry
{
    std::string text;
    std::string module;
    WORD location;
    long severity;
    long flags;
};

int g_starts = 0;
std::vector<Entry> g_entries;
short g_current = EH_CURRENT;

const Entry* EntryAt(short index)
{
    if (index == EH_CURRENT)
        index = g_current;
    return index >= 0 && static_cast<size_t>(index) < g_entries.size() ? &g_entries[index] : nullptr;
}

// Strings are loaded now because their library may be gone when the entry is read.
std::string ResolveText(HINSTANCE instance, const char* text)
{
    if (IS_INTRESOURCE(text))
        return text ? LoadResourceString(instance, LOWORD(text)).substr(0, EH_MAX_TEXT) : std::string();
    return std::string(text, strnlen(text, EH_MAX_TEXT));
}
} // namespace

short WINAPI EH_Initialize()
{
    ++g_starts;
    return EH_OK;
}

short WINAPI EH_InitializeWithFlags(long)
{
    return EH_Initialize();
}

short WINAPI EH_Terminate()
{
    if (g_starts > 0 && --g_starts == 0)
        EH_StackReset();
    return EH_OK;
}

short WINAPI EH_GetNumErrors()
{
    return g_starts > 0 ? static_cast<short>(g_entries.size()) : -1;
}

short WINAPI EH_StackPush(HINSTANCE instance, const char* text, const char* module, WORD location, long severity,
                          long flags)
{
    if (g_starts == 0 || g_entries.size() == SHRT_MAX)
        return EH_FAILED;
    g_entries.push_back({ResolveText(instance, text), std::string(TextOrEmpty(module).substr(0, EH_MAX_MODULE)),
                         location, severity, flags});
    return EH_OK;
}

short WINAPI EH_StackPushEx(HINSTANCE instance, const char* text, UINT moduleString, WORD location, long, long severity,
                            long flags)
{
    return EH_StackPush(instance, text, LoadResourceString(instance, moduleString).c_str(), location, severity, flags);
}

short WINAPI EH_StackGetError(short index, void*)
{
    if (index < 0 || !EntryAt(index))
        return EH_FAILED;
    g_current = index;
    return EH_OK;
}

short WINAPI EH_StackGetSeverity(short index, WORD* severity)
{
    const Entry* entry = EntryAt(index);
    if (!entry || !severity)
        return EH_FAILED;
    *severity = static_cast<WORD>(entry->severity);
    return EH_OK;
}

short WINAPI EH_StackGetMessage(short index, char* buffer, int size)
{
    const Entry* entry = EntryAt(index);
    if (!entry || !buffer || size <= 0)
        return EH_FAILED;
    CopyText(entry->text, buffer, size);
    return EH_OK;
}

short WINAPI EH_StackGetEntry(short index, EH_ENTRY* copy)
{
    const Entry* entry = EntryAt(index);
    if (!entry || !copy)
        return EH_FAILED;
    CopyText(entry->text, copy->text, sizeof copy->text);
    CopyText(entry->module, copy->module, sizeof copy->module);
    copy->location = entry->location;
    copy->severity = entry->severity;
    copy->flags = entry->flags;
    return EH_OK;
}

short WINAPI EH_StackPop(void*)
{
    if (!g_entries.empty())
        g_entries.pop_back();
    return EH_OK;
}

short WINAPI EH_StackReset()
{
    g_entries = std::vector<Entry>();
    g_current = EH_CURRENT;
    return EH_OK;
}
