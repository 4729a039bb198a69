/*
 * Takes apart and searches filter texts, in which descriptions and patterns alternate between
 * bars. The two searches work on the raw text, so they depend on a single blank between a bar and
 * a pattern.
 */
#include "dataobjs/dialogs/file_filter.h"

#include "support/text.h"

namespace
{
constexpr std::string_view BEFORE_PATTERN = "| ";
constexpr std::string_view AFTER_PATTERN = " |";
constexpr size_t LONGEST_DOUBLED_PATTERN = 5;
} // namespace

std::vector<std::string> FilterDescriptions(std::string_view filter)
{
    const std::vector<std::string_view> items = Split(filter, '|');
    std::vector<std::string> descriptions;
    // A description counts only if an item follows it, and an empty one ends the list.
    for (size_t i = 0; i + 1 < items.size() && !items[i].empty(); i += 2)
        descriptions.emplace_back(items[i]);
    return descriptions;
}

std::string FindFilterDescription(std::string_view filter, std::string_view pattern)
{
    const size_t match = filter.find(std::string(BEFORE_PATTERN).append(pattern).append(AFTER_PATTERN));
    if (pattern.empty() || match == filter.npos || match == 0)
        return {};
    // For "*.*" in the header's example the match is at 29 and the bar before it at 17, which
    // gives " All files": the leading blank stays, the trailing one goes.
    const std::string_view before = filter.substr(0, match - 1);
    const size_t bar = before.rfind('|');
    return bar == before.npos ? std::string() : std::string(before.substr(bar + 1));
}

std::string FindFilterPattern(std::string_view filter, std::string_view description)
{
    // If the description does not occur, the inner find gives npos, and a search from there finds
    // nothing.
    const size_t bar = filter.find(BEFORE_PATTERN, filter.find(description));
    if (description.empty() || bar == filter.npos)
        return {};
    const std::string_view rest = filter.substr(bar + BEFORE_PATTERN.size());
    return std::string(rest.substr(0, rest.find(AFTER_PATTERN)));
}

std::string PatternForServer(const std::string& pattern)
{
    if (pattern.size() > LONGEST_DOUBLED_PATTERN || !pattern.starts_with("*."))
        return pattern;
    std::string lower = pattern;
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return ToUpper(pattern) + ", " + lower;
}
