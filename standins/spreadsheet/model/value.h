// The values that cells hold and functions answer, their conversions, and the two ways a request can go wrong.
#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "standins/spreadsheet/xlcall.h"

namespace spreadsheet
{
struct Error
{
    WORD code = xlerrValue;

    bool operator==(const Error&) const = default;
};

using Empty = std::monostate;
using Value = std::variant<Empty, double, bool, std::string, Error>;

// Something that Excel would refuse as well.
struct Refusal : std::runtime_error
{
    using runtime_error::runtime_error;
};

// Something that Excel might do, and this stand-in does not model.
struct NotModelled : Refusal
{
    using Refusal::Refusal;
};

inline bool IsEmpty(const Value& value)
{
    return std::holds_alternative<Empty>(value);
}

// Numbers get 15 digits and a point.
std::string ToText(const Value& value);

// Nothing for an error, and for a text that is no number.
std::optional<double> ToNumber(const Value& value);
std::optional<bool> ToBoolean(const Value& value);

// The number without its fraction; nothing when that does not fit.
template <class Integer>
std::optional<Integer> ToInteger(const Value& value)
{
    const std::optional<double> number = ToNumber(value);
    if (number && *number > std::numeric_limits<Integer>::min() - 1.0 &&
        *number < std::numeric_limits<Integer>::max() + 1.0)
        return static_cast<Integer>(*number);
    return std::nullopt;
}

// What typing the text into a cell gives. A leading apostrophe keeps it a text.
Value ParseEntry(std::string_view text);
} // namespace spreadsheet
