#include "support/stored_settings.h"

#include "support/handles.h"

std::optional<std::string> ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                                        DWORD size)
{
    constexpr char ABSENT[] = "!";
    // No such file can be opened, and Wine's profile functions would then read the one they had open before.
    if (file.size() >= MAX_PATH)
        return std::nullopt;
    std::string value(size, '\0');
    value.resize(GetPrivateProfileStringA(section.c_str(), key.c_str(), ABSENT, value.data(), size, file.c_str()));
    if (value == ABSENT)
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadRegistryPath(HKEY root, const std::string& key)
{
    OwnedKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.Put()) != ERROR_SUCCESS)
        return std::nullopt;

    // The registry does not promise a terminator.
    char value[MAX_PATH + 1]{};
    DWORD size = MAX_PATH;
    const LSTATUS status =
        RegQueryValueExA(opened.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    if (status != ERROR_SUCCESS || value[MAX_PATH - 1] != '\0')
        return std::nullopt;
    return value;
}
