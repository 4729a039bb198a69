// The lines of workbook files and macro files: words between blanks, and texts in double quotes.
// In a text, "" is a quote, and ^J, ^M and ^^ are a line feed, a carriage return and a caret.
#pragma once

#include <functional>
#include <vector>

#include "standins/spreadsheet/model/value.h"

namespace spreadsheet
{
struct Word
{
    std::string text;
    bool quoted = false;

    // A quoted word is a text; any other is read as if typed into a cell.
    Value AsValue() const { return quoted ? Value(text) : ParseEntry(text); }
};

// Hands out a line's words in turn. Asking for one that is missing or of the wrong kind throws a Refusal.
class Words
{
public:
    // The word "#" begins a comment.
    explicit Words(std::string_view line);

    bool AtEnd() const { return m_next == m_words.size(); }
    const Word& Next();
    const std::string& Text() { return Next().text; }
    double Number();
    int Integer();

    // Whether the next word is this one, unquoted. Skip then passes over it.
    bool NextIs(std::string_view keyword) const;
    bool Skip(std::string_view keyword);

    void ExpectEnd() const;

private:
    std::vector<Word> m_words;
    size_t m_next = 0;
};

std::string Quote(std::string_view text);

// A word that reads back as the same value, bit for bit.
std::string ValueWord(const Value& value);

// Gives `read` each line of a file that has words. A Refusal comes out with "path(line): " before its text.
void ReadLines(const std::string& path, const std::function<void(Words&)>& read);
} // namespace spreadsheet
