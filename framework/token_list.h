// Walks the tokens of a qualified name, which are separated by '!' and '.'. Empty tokens count.
// A token is null beyond either end, and otherwise valid until the text changes.
#pragma once

#include <string>
#include <string_view>

class CTokenList
{
public:
    CTokenList() = default;
    explicit CTokenList(std::string_view text) { SetText(text); }

    void SetText(std::string_view text);

    const char* First();
    const char* Next();
    const char* Last();
    const char* Prev();
    const char* Current() const;

    // The separator in front of the current token; 0 for the first.
    char Separator() const;

private:
    static constexpr int BEFORE_FIRST = -1;

    int Length() const { return static_cast<int>(m_text.size()); }

    std::string m_text;
    std::string m_tokens;          // the text with a terminator in place of each separator
    int m_position = BEFORE_FIRST; // of the separator in front of the current token
};
