// Reading settings from INI files and the registry, telling an absent setting from an empty one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// At most `size` - 1 characters of the key's value; none from a file whose name is too long to open. Throughout the
// suite the value "!" also means absent.
std::optional<std::string> ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                                        DWORD size);

// The unnamed value of a registry key. Nothing when it is missing or does not fit MAX_PATH bytes.
std::optional<std::string> ReadRegistryPath(HKEY root, const std::string& key);
