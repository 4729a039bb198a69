// Names, lists of lines, and the error that ends a command text.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server
{
struct ServerError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Only the letters a to z have a case, so that the engine depends on no code page.
std::string Upper(std::string_view text);
bool SameName(std::string_view left, std::string_view right);

// The lines that are not empty.
std::vector<std::string> Lines(std::string_view text);

template <class Range, class Projection = std::identity>
std::string JoinLines(const Range& range, Projection projection = {})
{
    std::string text;
    const char* separator = "";
    for (const auto& element : range)
    {
        text += std::exchange(separator, "\n");
        text += std::invoke(projection, element);
    }
    return text;
}

// The element of a table or list whose `name` matches, or null.
template <class Range>
auto* FindNamed(Range& range, std::string_view name)
{
    const auto found = std::ranges::find_if(range, [&](const auto& element) { return SameName(element.name, name); });
    return found == std::ranges::end(range) ? nullptr : &*found;
}

// The same, but an unknown name is an error: "X is not <what>."
template <class Range>
auto& RequireNamed(Range& range, std::string_view name, std::string_view what)
{
    auto* const found = FindNamed(range, name);
    if (!found)
        throw ServerError(std::string(name) + " is not " + std::string(what) + '.');
    return *found;
}

template <class Range, class T>
bool Contains(const Range& range, const T& value)
{
    return std::ranges::find(range, value) != std::ranges::end(range);
}
} // namespace server
