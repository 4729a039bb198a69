/*
 * Makes repeatable damage from an input's name, a mutation number and a seed taken from the
 * environment. Mutations picks the numbers to play, a Mutator starts its own generator from one of
 * them, and Replay puts number and seed in a line that brings the same damage back. The choices
 * draw on that one generator in turn, so adding, dropping or reordering a draw changes the damage
 * a known number stands for.
 */
#include "tests/system/bad_input.h"

#include <cstdlib>

#include "support/text.h"

namespace bad_input
{
namespace
{
constexpr int MUTATIONS = 2000;
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
// What a damaged text gets when a byte is put in: its own kind of bytes, and bytes that end or split things.
constexpr std::string_view TELLING_BYTES = "0123456789-+.,;:=\"'()[]{}<>!$&|\\/ \t\r\n\x7f\xff";

// An empty value counts as unset. Text that does not begin with a number reads as 0, as strtol
// gives it.
long Setting(const char* name, long unset)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : unset;
}

uint32_t SeedOf(std::string_view input, int k)
{
    // The input's name spreads the seeds apart, so that the three inputs do not get the same damage.
    uint32_t seed = static_cast<uint32_t>(Setting("VN_BAD_INPUT_SEED", 1));
    for (const char c : input)
        seed = seed * 131 + static_cast<unsigned char>(c);
    // The number is added last, so two mutations of one input never share a seed.
    return seed * 2654435761U + static_cast<uint32_t>(k);
}
} // namespace

std::vector<int> Mutations()
{
    const long only = Setting("VN_BAD_INPUT_ONLY", -1);
    if (only >= 0)
        return {static_cast<int>(only)};
    std::vector<int> all(static_cast<size_t>(Setting("VN_BAD_INPUT_COUNT", MUTATIONS)));
    for (size_t k = 0; k < all.size(); ++k)
        all[k] = static_cast<int>(k);
    return all;
}

Mutator::Mutator(std::string_view input, int k) : m_random(SeedOf(input, k)) {}

size_t Mutator::Below(size_t n)
{
    // The plain remainder gives the same choices with every standard library, which a standard
    // distribution does not promise.
    return static_cast<size_t>(m_random() % n);
}

std::string Mutator::Damage(std::string_view original)
{
    std::string text(original);
    // Two times in three this is a single damage, otherwise one to four.
    for (size_t damages = 1 + (OneIn(3) ? Below(4) : 0); damages > 0; --damages)
    {
        // An earlier cut may have left nothing, and Below cannot choose a place in an empty text.
        if (text.empty())
        {
            text.push_back(TELLING_BYTES[Below(TELLING_BYTES.size())]);
            continue;
        }
        const size_t at = Below(text.size());
        // At least 1 and never past the end: with 3 bytes left, a run is 1 to 3 long.
        const size_t run = 1 + Below(std::min<size_t>(text.size() - at, OneIn(4) ? 64 : 4));
        switch (Below(9))
        {
        case 0: // a bit flipped
            text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
            break;
        case 1:
            text[at] = TELLING_BYTES[Below(TELLING_BYTES.size())];
            break;
        case 2:
            text.insert(at, 1, TELLING_BYTES[Below(TELLING_BYTES.size())]);
            break;
        case 3:
            text.erase(at, run);
            break;
        case 4:
            text.insert(at, text.substr(at, run));
            break;
        case 5:
            if (at + 1 < text.size())
                std::swap(text[at], text[at + 1]);
            break;
        case 6:
            text.resize(at);
            break;
        case 7: // a number made large, negative or empty
        {
            static constexpr std::string_view numbers[] = {
                "0", "-1", "65535", "65536", "2147483647", "4294967296", "99999999999999999999", "1e308", ""};
            size_t end = at;
            // Only the digits from the chosen place on are replaced: in Port=1024 with the 0
            // chosen, -1 gives Port=1-1. Anywhere but on a digit, the number is put in.
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            text.replace(at, end - at, numbers[Below(std::size(numbers))]);
            break;
        }
        default: // a line break moved
        {
            const size_t line = text.find('\n', at);
            if (line != std::string::npos)
                text.erase(line, 1);
            else
                text.insert(at, "\r\n");
            break;
        }
        }
    }
    return text;
}

std::string Mutator::DamageHex(std::string_view original)
{
    std::string hex(original);
    for (size_t damages = 1 + (OneIn(3) ? Below(4) : 0); damages > 0; --damages)
    {
        // Fewer than two digits hold no whole byte to choose; the one time in twenty lets damage
        // split a pair of digits.
        if (hex.size() < 2 || OneIn(20))
        {
            hex = Damage(hex);
            continue;
        }
        // Even, so that edits keep to byte boundaries: 9 digits give 0, 2, 4 or 6, which leaves a
        // whole byte to work on.
        const size_t at = Below(hex.size() / 2) * 2;
        const size_t bytes = 1 + Below(std::min<size_t>((hex.size() - at) / 2, OneIn(4) ? 32 : 2));
        switch (Below(6))
        {
        case 0:
            hex[at + Below(2)] = HEX_DIGITS[Below(HEX_DIGITS.size())];
            break;
        case 1: // a byte made its largest or smallest
            hex.replace(at, 2, OneIn(2) ? "FF" : "00");
            break;
        case 2:
            hex.erase(at, bytes * 2);
            break;
        case 3:
            hex.insert(at, hex.substr(at, bytes * 2));
            break;
        case 4:
            hex.resize(at);
            break;
        default: // a byte put in
            hex.insert(at, {HEX_DIGITS[Below(16)], HEX_DIGITS[Below(16)]});
            break;
        }
    }
    return hex;
}

std::string Replay(std::string_view input, int k)
{
    // A view need not end in a null, so its length goes along with it.
    return Format("%.*s mutation %d: VN_BAD_INPUT_ONLY=%d VN_BAD_INPUT_SEED=%ld to play it again",
                  static_cast<int>(input.size()), input.data(), k, k, Setting("VN_BAD_INPUT_SEED", 1));
}
} // namespace bad_input
