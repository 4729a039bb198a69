/*
 * Turns texts of the resource library into categories, functions and reserved words, and a
 * function's pattern into what is listed and what is inserted. The loaders for functions and words
 * walk a range of text ids and skip those without a text. BelongsTo then picks the functions of a
 * category, ListedName shortens a pattern for display, and FillPlaceholders puts resource texts in
 * place of its placeholders.
 */
#include "dataobjs/dialogs/function_catalog.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "dataobjs/module.h"
#include "support/text.h"

namespace
{
using enum CategoryKind;

// BuildCodeTable keeps this order; each separator heads the group that follows it.
constexpr std::pair<UINT, CategoryKind> CATEGORY_TEXTS[] = {
    {5635, Separator},    {5617, Dimensions},  {5619, Measures},    {5622, Relations},  {5636, Separator},
    {5612, Arithmetic},   {5610, Comparison},  {5634, Conditions},  {5613, Logic},      {5637, Separator},
    {5630, AllFunctions}, {5628, Aggregation}, {5625, Date},        {5624, Conversion}, {5629, Financial},
    {5616, Status},       {5611, Text},        {5614, Statistical}, {5615, TimeSeries},
};

constexpr UINT FIRST_FUNCTION = 6000;
constexpr UINT LAST_FUNCTION = 6122;
constexpr UINT PLACEHOLDER_BASE = 6800;
constexpr UINT FIRST_RESERVED_WORD = 8000;
constexpr UINT LAST_RESERVED_WORD = 8010;

// "2,5~TOTAL( %1 )~description"
FunctionItem ParseFunction(std::string_view text)
{
    std::vector<std::string_view> parts = Split(text, '~');
    // A text with fewer than three parts gets empty ones, so that the indexes below are valid.
    parts.resize(3);
    FunctionItem function{{}, std::string(parts[1]), std::string(parts[2])};
    const std::vector<std::string_view> codes = Split(parts[0], ',');
    // Codes after the third are dropped. Unused places stay 0, which is no CategoryKind: "2,5"
    // gives Arithmetic, Aggregation and 0.
    for (size_t i = 0; i < std::min(codes.size(), function.categories.size()); ++i)
        function.categories[i] = static_cast<CategoryKind>(std::atoi(std::string(codes[i]).c_str()));
    return function;
}

bool IsOperatorKind(CategoryKind kind)
{
    return kind == Logic || kind == Comparison || kind == Arithmetic || kind == Conditions;
}
} // namespace

std::vector<Category> BuildCodeTable()
{
    std::vector<Category> categories;
    for (const auto& [text, kind] : CATEGORY_TEXTS)
        categories.push_back({ResourceText(text), kind});
    return categories;
}

std::vector<FunctionItem> LoadFunctionTable()
{
    std::vector<FunctionItem> functions;
    for (UINT id = FIRST_FUNCTION; id <= LAST_FUNCTION; ++id)
    {
        if (const std::string text = ResourceText(id); !text.empty())
            functions.push_back(ParseFunction(text));
    }
    return functions;
}

std::vector<std::string> LoadReservedWords()
{
    std::vector<std::string> words;
    for (UINT id = FIRST_RESERVED_WORD; id <= LAST_RESERVED_WORD; ++id)
    {
        if (std::string word = ResourceText(id); !word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

bool BelongsTo(const FunctionItem& function, CategoryKind kind, std::span<const std::string> excluded)
{
    const auto occurs = [&](const std::string& word) { return function.pattern.find(word) != std::string::npos; };
    // A word counts wherever it occurs in the pattern, even inside a longer name.
    if ((kind == Text || kind == Status || kind == AllFunctions) && std::ranges::any_of(excluded, occurs))
        return false;
    // One operator category is enough to keep a function out: with the codes "2,5" it is missing
    // here, but still appears under Arithmetic and Aggregation.
    if (kind == AllFunctions)
        return std::ranges::none_of(function.categories, IsOperatorKind);
    return std::ranges::count(function.categories, kind) > 0;
}

std::string ListedName(const FunctionItem& function)
{
    constexpr size_t OPENING_LENGTH = 2; // "( "
    const size_t placeholder = function.pattern.find('%');
    // "TOTAL( %1 )" has its placeholder at 7 and is listed as "TOTAL". A pattern that begins with
    // a placeholder, such as "%1 + %2", is listed whole; the check also keeps the subtraction
    // below from wrapping around.
    if (placeholder == std::string::npos || placeholder < OPENING_LENGTH)
        return function.pattern;
    return function.pattern.substr(0, placeholder - OPENING_LENGTH);
}

std::optional<InsertText> FillPlaceholders(const std::string& pattern)
{
    InsertText result;
    const char* const end = pattern.data() + pattern.size();
    for (const char* next = pattern.data(); next != end;)
    {
        UINT number = 0;
        const auto [afterNumber, error] = std::from_chars(next + 1, end, number);
        // A '%' without a valid number after it is copied as plain text.
        if (*next != '%' || error != std::errc())
        {
            result.text += *next++;
            continue;
        }
        const std::string replacement = ResourceText(PLACEHOLDER_BASE + number);
        if (replacement.empty())
            return std::nullopt;
        // The length is 0 only until the first placeholder is met, because empty replacements have
        // already returned. In "TOTAL( %1 )" the recorded start is 7.
        if (result.placeholderLength == 0)
        {
            result.placeholderStart = result.text.size();
            result.placeholderLength = replacement.size();
        }
        result.text += replacement;
        next = afterNumber;
    }
    return result;
}
