#include "standins/server/engine/catalog.h"

#include "standins/server/engine/scanner.h"
#include "support/text.h"

namespace server
{
namespace
{
// Takes the last word off a text that has more than one.
std::string_view TakeLastWord(std::string_view& text)
{
    const size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos)
        return {};
    const std::string_view word = text.substr(blank + 1);
    text = Trim(text.substr(0, blank));
    return word;
}

// A path may hold blanks, so options are recognised from the end.
bool TakeOption(std::string_view& text, DatabaseReference& options)
{
    using Place = DatabaseReference::Place;
    std::string_view rest = text;
    const std::string last = Upper(TakeLastWord(rest));
    if (last == "RO" || last == "RW")
    {
        options.readOnly = last == "RO";
    }
    else if (last == "FIRST" || last == "LAST")
    {
        options.place = last == "FIRST" ? Place::First : Place::Last;
    }
    else
    {
        const std::string preposition = Upper(TakeLastWord(rest));
        if ((preposition != "AFTER" && preposition != "BEFORE") || last.find_first_of("\\/") != std::string::npos)
            return false;
        options.place = preposition == "AFTER" ? Place::After : Place::Before;
        options.neighbour = last;
    }
    text = rest;
    return true;
}
} // namespace

DatabaseReference DatabaseReference::Parse(std::string_view text)
{
    DatabaseReference reference;
    text = Trim(text);
    while (TakeOption(text, reference))
    {
    }
    Scanner quoted(text);
    const DatabaseReference file = OfPath(quoted.AtLiteral() ? quoted.Literal() : std::string(text));
    reference.directory = file.directory;
    reference.name = file.name;
    return reference;
}

DatabaseReference DatabaseReference::OfPath(std::string_view path)
{
    std::string upper = Upper(path);
    std::ranges::replace(upper, '/', '\\');
    const size_t nameStart = upper.find_last_of("\\:") + 1;
    DatabaseReference reference{upper.substr(0, nameStart), upper.substr(nameStart)};
    if (reference.name.ends_with(".DB"))
        reference.name.resize(reference.name.rfind('.'));
    return reference;
}
} // namespace server
