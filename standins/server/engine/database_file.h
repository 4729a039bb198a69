// The text form of a database, which docs/database-format.md describes.
#pragma once

#include "standins/server/engine/model.h"

namespace server
{
struct AttributeRole
{
    std::string_view name;
    Attribute attribute;
    std::string_view type;
};

// In the order of Attribute.
constexpr AttributeRole ATTRIBUTE_ROLES[] = {
    {"LONGLABEL", Attribute::LongLabel, "TEXT"},
    {"SHORTLABEL", Attribute::ShortLabel, "TEXT"},
    {"DEPTH", Attribute::Depth, "INTEGER"},
    {"DRILLSTATE", Attribute::DrillState, "INTEGER"},
};

// Fills an empty database. The error for a malformed text names the database's path and the line.
void ReadDatabase(std::string_view text, Database& database);

std::string WriteDatabase(const Database& database);
} // namespace server
