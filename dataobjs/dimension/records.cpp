/*
 * Cuts the server's text answers into records, one field a line. Fields are known by their
 * position alone and empty lines are skipped, so a field sent as an empty line would shift all
 * that follow it. Each parser reads until a line it needs comes back empty, which is how TakeLine
 * reports the end of the text.
 */
#include "dataobjs/dimension/records.h"

#include <cstdlib>

#include "support/text.h"

namespace
{
constexpr std::string_view LINE_FEED = "\n";
constexpr std::string_view LINE_ENDS = "\r\n";

// Takes the next line that is not empty off the text; empty when none is left.
std::string TakeLine(std::string_view& text, std::string_view separators)
{
    // With only separators left, the search gives npos and min turns that into "drop everything".
    // From "\n\nA\nB" this drops two characters, takes "A" and leaves "B".
    text.remove_prefix(std::min(text.find_first_not_of(separators), text.size()));
    const std::string line(text.substr(0, text.find_first_of(separators)));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}
} // namespace

std::vector<CDimHierarchy> ParseHierarchies(const std::string& dimension, std::string_view text)
{
    std::vector<CDimHierarchy> hierarchies;
    while (true)
    {
        const std::string name = TakeLine(text, LINE_FEED);
        const std::string label = TakeLine(text, LINE_FEED);
        const std::string number = TakeLine(text, LINE_FEED);
        if (number.empty())
            return hierarchies;
        hierarchies.push_back({dimension, name, label, std::strtol(number.c_str(), nullptr, 10)});
    }
}

std::vector<CDimLevel> ParseLevels(std::string_view text)
{
    std::vector<CDimLevel> levels;
    // After "A\r\n" only the "\r" is removed with the line; the "\n" is skipped as a leading
    // separator next time. A last name without a label is kept, with an empty label.
    for (std::string name = TakeLine(text, LINE_ENDS); !name.empty(); name = TakeLine(text, LINE_ENDS))
        levels.push_back({name, TakeLine(text, LINE_ENDS)});
    return levels;
}

std::vector<CDimRelated> ParseRelatedDims(std::string_view text)
{
    std::vector<CDimRelated> related;
    for (std::string name = TakeLine(text, LINE_FEED); !name.empty(); name = TakeLine(text, LINE_ENDS))
    {
        const std::string relation = TakeLine(text, LINE_FEED);
        // No line can be empty, so the server sends a blank for "no label".
        const std::string label = TakeLine(text, LINE_FEED);
        related.push_back({name, relation, label.starts_with(' ') ? std::string() : label});
    }
    return related;
}

bool IsSameName(std::string_view asked, std::string_view name)
{
    return !name.empty() && SortsEqual(asked, name, LOCALE_USER_DEFAULT);
}
