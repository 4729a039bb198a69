#include "sheet/definition/hex_text.h"

namespace
{

constexpr char DIGITS[] = "0123456789abcdef";

uint8_t DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return static_cast<uint8_t>(digit - '0');
    if (digit >= 'a' && digit <= 'f')
        return static_cast<uint8_t>(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F')
        return static_cast<uint8_t>(digit - 'A' + 10);
    return 0;
}

} // namespace

std::string HexEncode(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes)
    {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0f];
    }
    return text;
}

std::optional<std::vector<uint8_t>> HexDecode(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::vector<uint8_t> bytes((text.size() + 1) / 2);
    for (size_t index = 0; index < text.size(); ++index)
        bytes[index / 2] |= static_cast<uint8_t>(DigitValue(text[index]) << (index % 2 == 0 ? 4 : 0));
    return bytes;
}
