// Values and their data types. A value is a reply's cell, so that a fetch converts nothing.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "standins/vnwire/reply.h"

namespace server
{
using Value = wire::Cell;
using wire::Type;

struct DataType
{
    std::string_view name;
    Type type;
};

const DataType& DataTypeNamed(std::string_view name);
const DataType& DataTypeOf(Type type);

bool IsNumeric(Type type);

// As SHOW prints it; a date as 1996-01-31, a missing value as NA.
std::string ToText(const Value& value);

// A missing value is false.
bool IsTrue(const Value& value);

// An error when the type cannot hold the value. A date takes its day number, or its text.
Value Convert(const Value& value, Type type);

// Missing values come last. Texts compare without case.
std::partial_ordering Compare(const Value& left, const Value& right);
} // namespace server
