// The scripts that a selection writes itself. Every text given is plain, and is quoted here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "include/dataobjs/selection.h"

// One of the sort measure's other dimensions, fixed at one value.
struct SortQualifier
{
    std::string dimension;
    std::string value;
};

struct SortSettings
{
    std::string dimension;
    short kind = SORT_KIND_NAME;
    short direction = SORT_ASCENDING;
    short labelKind = LABEL_KIND_SHORT;
    std::string context;
    std::string measure;
    std::optional<std::vector<SortQualifier>> qualifiers; // none when the two arrays are missing or do not match
};

// Neither empty nor NO_HIERARCHY.
bool NamesHierarchy(std::string_view text);

// Without the name of a saved selection, the server's default for the dimension.
std::string EvaluationScript(std::string_view dimension, std::string_view savedName);

// Selects exactly these values, in lines short enough for the server. None when the script grows too long.
std::optional<std::string> ValueListScript(std::string_view dimension, std::span<const std::string> values);

// None for settings that describe no sort.
std::optional<std::string> SortScript(const SortSettings& sort);
