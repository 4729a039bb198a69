#include "standins/server/engine/values.h"

#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "standins/server/engine/words.h"
#include "support/text.h"

namespace server
{
namespace
{
constexpr DataType DATA_TYPES[] = {
    {"TEXT", Type::Text},       {"ID", Type::Id},           {"DATE", Type::Date},
    {"BOOLEAN", Type::Boolean}, {"INTEGER", Type::Integer}, {"SHORTINTEGER", Type::Integer},
    {"DECIMAL", Type::Decimal}, {"SHORT", Type::Float},
};

constexpr size_t ID_LENGTH = 8;
constexpr std::chrono::sys_days DAY_ZERO = std::chrono::year(1900) / 1 / 1;
constexpr double FIRST_DAY = (std::chrono::sys_days(std::chrono::year(1000) / 1 / 1) - DAY_ZERO).count();
constexpr double LAST_DAY = (std::chrono::sys_days(std::chrono::year(9999) / 12 / 31) - DAY_ZERO).count();

std::string DateText(double day)
{
    const std::chrono::year_month_day date = DAY_ZERO + std::chrono::days(static_cast<int>(day));
    return Format("%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

double DayNumber(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char surplus = 0;
    const bool whole = std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &surplus) == 3;
    const std::chrono::year_month_day date =
        std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    if (!whole || !date.ok())
        throw ServerError("'" + text + "' is not a date.");
    return static_cast<double>((std::chrono::sys_days(date) - DAY_ZERO).count());
}

// The shortest text that reads back as the same number.
std::string NumberText(double number)
{
    constexpr double LARGEST_PLAIN = 1e15;
    constexpr double SMALLEST_PLAIN = 1e-5;
    const bool plain = number == 0 || (std::abs(number) >= SMALLEST_PLAIN && std::abs(number) < LARGEST_PLAIN);
    char text[64];
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    return {text, std::to_chars(text, std::end(text), number, format).ptr};
}

double Within(double number, double lowest, double highest)
{
    if (!(number >= lowest && number <= highest))
        throw ServerError(NumberText(number) + " is out of range.");
    return number;
}

double ConvertNumber(double number, Type type)
{
    switch (type)
    {
    case Type::Boolean:
        return number != 0;
    case Type::Date:
        return Within(std::floor(number), FIRST_DAY, LAST_DAY);
    case Type::Integer:
        return Within(std::round(number), INT32_MIN, INT32_MAX);
    case Type::Float:
        return static_cast<float>(Within(number, -FLT_MAX, FLT_MAX));
    default:
        return number;
    }
}
} // namespace

const DataType& DataTypeNamed(std::string_view name)
{
    return RequireNamed(DATA_TYPES, name, "a data type");
}

const DataType& DataTypeOf(Type type)
{
    const auto* const found = std::ranges::find(DATA_TYPES, type, &DataType::type);
    if (found == std::end(DATA_TYPES))
        throw ServerError("The expression has no data type.");
    return *found;
}

bool IsNumeric(Type type)
{
    return type == Type::Integer || type == Type::Float || type == Type::Decimal;
}

std::string ToText(const Value& value)
{
    if (!value.present)
        return "NA";
    if (value.IsText())
        return value.text;
    if (value.type == Type::Boolean)
        return value.number != 0 ? "yes" : "no";
    return value.type == Type::Date ? DateText(value.number) : NumberText(value.number);
}

bool IsTrue(const Value& value)
{
    return value.present && value.number != 0;
}

Value Convert(const Value& value, Type type)
{
    if (!value.present)
        return Value::Missing(type);
    if (type == Type::Text || type == Type::Id)
    {
        Value text{type, true, 0, ToText(value)};
        if (type == Type::Id && text.text.size() > ID_LENGTH)
            throw ServerError("'" + text.text + "' is too long for an identifier.");
        return text;
    }
    if (value.IsText() && type != Type::Date)
        throw ServerError("'" + value.text + "' is not a number.");
    return Value::Number(type, ConvertNumber(value.IsText() ? DayNumber(value.text) : value.number, type));
}

std::partial_ordering Compare(const Value& left, const Value& right)
{
    if (!left.present || !right.present)
        return right.present <=> left.present;
    if (left.IsText() || right.IsText())
        return Upper(ToText(left)) <=> Upper(ToText(right));
    return left.number <=> right.number;
}
} // namespace server
