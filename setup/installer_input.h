// What the installer hands to the setup helpers: a command line, and paths that it has registered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Exactly `count` words; those not given are empty. Spaces separate them, and there is no quoting.
std::vector<std::string> SplitWords(std::string_view line, size_t count);

// The unnamed value of a key below HKEY_CLASSES_ROOT\Tarvic\ZOVI. An empty value counts as missing.
std::optional<std::string> RegisteredPath(const std::string& key);

constexpr char SUITE_KEY[] = "Tarvic\\ZOVI";
