// The categories and functions that the expression builder offers. They are texts of the resource library.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class CategoryKind
{
    Text = 1,
    Arithmetic = 2,
    Comparison = 3,
    Date = 4,
    Aggregation = 5,
    TimeSeries = 6,
    Financial = 7,
    Logic = 8,
    Statistical = 9,
    Conversion = 10,
    Status = 11,
    AllFunctions = 12,
    Conditions = 13,
    Separator = 14,
    Dimensions = 50,
    Measures = 51,
    Relations = 53,
};

struct Category
{
    std::string text;
    CategoryKind kind;
};

struct FunctionItem
{
    std::array<CategoryKind, 3> categories{};
    std::string pattern; // "TOTAL( %1 )"; each placeholder names a text
    std::string description;
};

// What Insert puts into the expression, and the place in it of the first argument to fill in.
struct InsertText
{
    std::string text;
    size_t placeholderStart = 0;
    size_t placeholderLength = 0;
};

std::vector<Category> BuildCodeTable();
std::vector<FunctionItem> LoadFunctionTable();

// The functions that depend on the current status, which a database of the current context should not use.
std::vector<std::string> LoadReservedWords();

// Some categories leave out the functions that hold one of the excluded words.
bool BelongsTo(const FunctionItem& function, CategoryKind kind, std::span<const std::string> excluded);

std::string ListedName(const FunctionItem& function);

// None when a placeholder has no text.
std::optional<InsertText> FillPlaceholders(const std::string& pattern);
