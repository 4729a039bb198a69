// The persisted states of the cube and the Selector, kept on the definition sheet as hexadecimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Two lowercase digits per byte.
std::string HexEncode(std::span<const uint8_t> bytes);
// Nothing for an empty text. A lone last digit makes a last byte of its own.
std::optional<std::vector<uint8_t>> HexDecode(std::string_view text);
