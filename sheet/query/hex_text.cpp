/*
 * Turns bytes into hexadecimal text and back, high half of each byte first, so that decoding an
 * encoded, non-empty run of bytes gives the same bytes.
 */
#include "sheet/query/hex_text.h"

namespace
{

constexpr char DIGITS[] = "0123456789abcdef";

int DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    // Any other character counts as the digit 0 and does not stop the decoding.
    return 0;
}

} // namespace

std::string HexEncode(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes)
    {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xF];
    }
    return text;
}

std::optional<std::vector<uint8_t>> HexDecode(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // Rounded up for an odd length: "abc" gives the two bytes 0xAB and 0xC0.
    std::vector<uint8_t> bytes((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); ++i)
        bytes[i / 2] |= static_cast<uint8_t>(DigitValue(text[i]) << (i % 2 == 0 ? 4 : 0));
    return bytes;
}
