#include "standins/server/engine/words.h"

#include "support/text.h"

namespace server
{
namespace
{
char UpperLetter(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}
} // namespace

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperLetter);
    return upper;
}

bool SameName(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, UpperLetter, UpperLetter);
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::string_view line : Split(text, '\n'))
    {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
    }
    return lines;
}
} // namespace server
