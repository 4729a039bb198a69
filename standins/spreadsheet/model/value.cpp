#include "standins/spreadsheet/model/value.h"

#include <charconv>
#include <cmath>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr std::pair<WORD, const char*> ERROR_TEXTS[] = {
    {xlerrNull, "#NULL!"}, {xlerrDiv0, "#DIV/0!"}, {xlerrValue, "#VALUE!"}, {xlerrRef, "#REF!"},
    {xlerrName, "#NAME?"}, {xlerrNum, "#NUM!"},    {xlerrNA, "#N/A"},
};

std::optional<double> ParseNumber(std::string_view text)
{
    text = Trim(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<bool> ParseBoolean(std::string_view text)
{
    if (EqualsNoCase(text, "TRUE"))
        return true;
    if (EqualsNoCase(text, "FALSE"))
        return false;
    return std::nullopt;
}

const char* ErrorText(Error error)
{
    for (const auto& [code, text] : ERROR_TEXTS)
        if (code == error.code)
            return text;
    return "#VALUE!";
}
} // namespace

std::string ToText(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return *number == 0 ? "0" : Format("%.15G", *number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "TRUE" : "FALSE";
    if (const auto* error = std::get_if<Error>(&value))
        return ErrorText(*error);
    return {};
}

std::optional<double> ToNumber(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    if (const auto* text = std::get_if<std::string>(&value))
        return ParseNumber(*text);
    if (IsEmpty(value))
        return 0;
    return std::nullopt;
}

std::optional<bool> ToBoolean(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return ParseBoolean(*text);
    if (const std::optional<double> number = ToNumber(value))
        return *number != 0;
    return std::nullopt;
}

Value ParseEntry(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.front() == '\'')
        return std::string(text.substr(1));
    if (const std::optional<double> number = ParseNumber(text))
        return *number;
    if (const std::optional<bool> flag = ParseBoolean(text))
        return *flag;
    for (const auto& [code, errorText] : ERROR_TEXTS)
        if (text == errorText)
            return Error{code};
    return std::string(text);
}
} // namespace spreadsheet
