/*
 * Shows cell values by a pattern. The constructor stores each distinct pattern once for the whole
 * process, and a format is just a pointer to it, or null for General. Display uses the pattern's
 * first section: digit places make it a number, otherwise the letters d, m or y make it a date,
 * and failing both the value appears as plain text.
 */
#include "standins/spreadsheet/model/number_format.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <set>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr std::string_view GENERAL = "General";
constexpr std::string_view DIGIT_PLACES = "0#";
constexpr int PHANTOM_LEAP_DAY = 60; // Excel's calendar has a 29 February 1900
constexpr int LAST_DAY = 2958465;    // 31 December 9999
constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

std::chrono::year_month_day DateOf(int serial)
{
    using namespace std::chrono;
    if (serial == PHANTOM_LEAP_DAY)
        return 1900y / February / 29;
    // Serial 1 is 1 January 1900 and 59 is 28 February. From 61 on, one day is taken off for the
    // day that the real calendar lacks, so 61 is 1 March. Serial 60 is built from its fields
    // above, because no sys_days value converts to it.
    return sys_days(1899y / December / 31) + days(serial < PHANTOM_LEAP_DAY ? serial : serial - 1);
}

std::string DateField(char letter, int length, const std::chrono::year_month_day& date)
{
    const auto month = static_cast<unsigned>(date.month());
    switch (std::tolower(static_cast<unsigned char>(letter)))
    {
    case 'd':
        return Format("%0*u", std::min(length, 2), static_cast<unsigned>(date.day()));
    case 'm':
        // For March, "m" gives 3, "mm" 03, "mmm" Mar, and longer runs the full name.
        return length <= 2 ? Format("%0*u", length, month)
                           : std::string(MONTHS[month - 1]).substr(0, length == 3 ? 3 : std::string::npos);
    case 'y':
        return Format("%d", static_cast<int>(date.year())).substr(length <= 2 ? 2 : 0);
    default:
        return std::string(length, letter);
    }
}

std::string DisplayDate(double serial, std::string_view pattern)
{
    // Put as a negation so that NaN fails too. The bound is the day after the last, which lets in
    // times on the last day.
    if (!(serial >= 0 && serial < LAST_DAY + 1))
        return "########";

    const std::chrono::year_month_day date = DateOf(static_cast<int>(serial));
    std::string text;
    while (!pattern.empty())
    {
        // Takes a run of one repeated character: "dd/mm/yyyy" splits into dd, /, mm, / and yyyy.
        const size_t length = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += DateField(pattern.front(), static_cast<int>(length), date);
        pattern.remove_prefix(length);
    }
    return text;
}

void GroupThousands(std::string& digits)
{
    // Works from the right, so places still to come do not shift: 1234567.5 becomes 1234,567.5 and
    // then 1,234,567.5. The digits must carry no sign, which would be counted as one of them.
    for (size_t end = std::min(digits.find('.'), digits.size()); end > 3; end -= 3)
        digits.insert(end - 3, 1, ',');
}

std::string DisplayDigits(double number, std::string_view pattern)
{
    // The pattern must hold a digit place, as Display has checked. For -1234.5 in "$#,##0.00" the
    // places are "#,##0.00" with 2 decimals, and the sign goes before the prefix: -$1,234.50.
    const size_t first = pattern.find_first_of(DIGIT_PLACES);
    const size_t end = pattern.find_last_of(DIGIT_PLACES) + 1;
    const std::string_view places = pattern.substr(first, end - first);
    const size_t point = places.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(places.size() - point - 1);
    if (pattern.find('%') != std::string_view::npos)
        number *= 100;

    // Halves round away from zero, where printf would take the even digit.
    const double scale = std::pow(10.0, decimals);
    std::string digits = Format("%.*f", decimals, std::round(std::abs(number) * scale) / scale);
    if (places.find(',') != std::string_view::npos)
        GroupThousands(digits);
    return std::string(number < 0 ? "-" : "").append(pattern.substr(0, first)).append(digits).append(pattern, end);
}
} // namespace

NumberFormat::NumberFormat(std::string_view pattern)
{
    // Elements of a set stay where they are when others are added, and none is removed here, so
    // the pointers remain valid.
    static std::set<std::string, std::less<>> patterns;
    if (!pattern.empty() && !EqualsNoCase(pattern, GENERAL))
        m_pattern = &*patterns.emplace(pattern).first;
}

std::string_view NumberFormat::Pattern() const
{
    return m_pattern ? std::string_view(*m_pattern) : GENERAL;
}

std::string NumberFormat::Display(const Value& value) const
{
    const auto* number = std::get_if<double>(&value);
    if (!number || !m_pattern)
        return ToText(value);

    const std::string_view section = Pattern().substr(0, m_pattern->find(';'));
    if (section.find_first_of(DIGIT_PLACES) != std::string_view::npos)
        return DisplayDigits(*number, section);
    if (section.find_first_of("dmyDMY") != std::string_view::npos)
        return DisplayDate(*number, section);
    return ToText(value);
}
} // namespace spreadsheet
