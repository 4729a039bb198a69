#include "sheet/base/settings/profile.h"

#include <windows.h>

namespace
{

std::string PathOf(const char* section)
{
    return std::string("Software\\Tarvic\\ZOVI\\ExcelAddin\\vnsheet.dll\\") + section;
}

bool Read(const char* section, const char* key, DWORD types, void* data, DWORD& size)
{
    return RegGetValueA(HKEY_CURRENT_USER, PathOf(section).c_str(), key, types, nullptr, data, &size) == ERROR_SUCCESS;
}

bool Write(const char* section, const char* key, DWORD type, const void* data, size_t size)
{
    return RegSetKeyValueA(HKEY_CURRENT_USER, PathOf(section).c_str(), key, type, data, static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
}

} // namespace

std::string ReadProfileText(const char* section, const char* key, const char* fallback)
{
    DWORD size = 0;
    if (!Read(section, key, RRF_RT_REG_SZ, nullptr, size))
        return fallback;
    std::string text(++size, '\0');
    return Read(section, key, RRF_RT_REG_SZ, text.data(), size) ? text.c_str() : fallback;
}

int ReadProfileNumber(const char* section, const char* key, int fallback)
{
    int number = 0;
    DWORD size = sizeof number;
    return Read(section, key, RRF_RT_REG_DWORD, &number, size) ? number : fallback;
}

bool WriteProfileText(const char* section, const char* key, const std::string& text)
{
    return Write(section, key, REG_SZ, text.c_str(), text.size() + 1);
}

bool WriteProfileNumber(const char* section, const char* key, int number)
{
    return Write(section, key, REG_DWORD, &number, sizeof number);
}
