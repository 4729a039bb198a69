#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

std::wstring ToWide(std::string_view text)
{
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string ToNarrow(std::wstring_view text)
{
    const auto convert = [text](char* buffer, int size) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer, size, nullptr,
                                   nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), static_cast<int>(narrow.size()));
    return narrow;
}

std::string ToUpper(std::string_view text)
{
    std::string upper(text);
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

bool EqualsNoCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && (left == right || ToUpper(left) == ToUpper(right));
}

bool SortsEqual(std::string_view left, std::string_view right, LCID locale)
{
    return CompareStringA(locale, 0, left.data(), static_cast<int>(left.size()), right.data(),
                          static_cast<int>(right.size())) == CSTR_EQUAL;
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatList(const char* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

bool CopyText(std::string_view text, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return false;
    buffer[text.copy(buffer, size - 1)] = '\0';
    return text.size() < size;
}

std::string WithCarriageReturns(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char character : text)
    {
        // A text that was typed comes back with its carriage returns, and would gain one more at every edit.
        if (character == '\n' && !result.ends_with('\r'))
            result += '\r';
        result += character;
    }
    return result;
}

const char* AnswerBuffer::Hold(std::string_view text)
{
    if (text.size() > m_text.capacity())
    {
        std::string larger;
        larger.reserve(std::max(text.size(), 2 * m_text.capacity()));
        m_outgrown.push_back(std::exchange(m_text, std::move(larger)));
    }
    m_text.assign(text);
    return m_text.c_str();
}
