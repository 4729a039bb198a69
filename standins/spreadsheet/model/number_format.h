// Number formats: "General", digit patterns such as "$#,##0.00" or "0.0%", and dates made of d, m and y.
#pragma once

#include "standins/spreadsheet/model/value.h"

namespace spreadsheet
{
// As small as a pointer: cells with the same format share its text.
class NumberFormat
{
public:
    NumberFormat() = default;
    explicit NumberFormat(std::string_view pattern);

    std::string_view Pattern() const;
    bool IsGeneral() const { return !m_pattern; }

    // The value as its cell shows it.
    std::string Display(const Value& value) const;

private:
    const std::string* m_pattern = nullptr;
};
} // namespace spreadsheet
