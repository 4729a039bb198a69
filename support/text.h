// Single-byte texts in the ANSI code page: conversion, comparison, formatting, and copying into a caller's buffer.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

std::wstring ToWide(std::string_view text);
std::string ToNarrow(std::wstring_view text);

// A null pointer reads as an empty text.
inline std::string_view TextOrEmpty(const char* text)
{
    return text ? text : "";
}

std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view left, std::string_view right);

// Equal as the locale sorts texts, case counting.
bool SortsEqual(std::string_view left, std::string_view right, LCID locale);

// Without blanks, tabs and line ends at either end.
std::string_view Trim(std::string_view text);

// Empty pieces are kept: n separators give n + 1 pieces. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// printf into a text of whatever length it takes.
[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* format, ...);
std::string FormatList(const char* format, va_list arguments);

// With a carriage return before every line feed that has none.
std::string WithCarriageReturns(std::string_view text);

// Cuts to the size and always terminates. False when the text did not fit.
bool CopyText(std::string_view text, char* buffer, size_t size);

// Where an interface puts the texts that it answers. Every answer lands at the same address, so that a pointer handed
// out before shows the latest text. A text longer than any before needs more room; the old room then stays readable,
// with the text that it held, until the buffer goes.
class AnswerBuffer
{
public:
    // The room lies outside the string, whose own small buffer would not stay where it is.
    explicit AnswerBuffer(size_t room) { m_text.reserve(std::max(room, std::string().capacity() + 1)); }
    AnswerBuffer(const AnswerBuffer&) = delete;
    AnswerBuffer& operator=(const AnswerBuffer&) = delete;

    const char* Hold(std::string_view text);
    const char* Latest() const { return m_text.c_str(); }

private:
    std::string m_text;
    std::vector<std::string> m_outgrown;
};
