#include "standins/spreadsheet/model/words.h"

#include <charconv>
#include <fstream>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
// Not the backslash: paths and server texts are full of those.
constexpr char ESCAPE = '^';
constexpr std::string_view ESCAPED = "\n\r^";
constexpr std::string_view ESCAPE_LETTERS = "JM^";

std::string TakeQuoted(std::string_view& line)
{
    std::string text;
    for (line.remove_prefix(1); !line.empty(); line.remove_prefix(1))
    {
        const char following = line.size() > 1 ? line[1] : '\0';
        if (line.front() == '"')
        {
            line.remove_prefix(1);
            if (following != '"')
                return text;
            text += '"';
        }
        else if (const size_t index = ESCAPE_LETTERS.find(following); line.front() == ESCAPE && index < ESCAPED.size())
        {
            line.remove_prefix(1);
            text += ESCAPED[index];
        }
        else
            text += line.front();
    }
    throw Refusal("a text lacks its closing quote");
}
} // namespace

Words::Words(std::string_view line)
{
    for (line = Trim(line); !line.empty(); line = Trim(line))
    {
        if (line.front() == '"')
        {
            m_words.push_back({TakeQuoted(line), true});
            continue;
        }
        const std::string_view word = line.substr(0, line.find_first_of(" \t"));
        if (word == "#")
            break;
        m_words.push_back({std::string(word)});
        line.remove_prefix(word.size());
    }
}

const Word& Words::Next()
{
    if (AtEnd())
        throw Refusal("the line ends too early");
    return m_words[m_next++];
}

double Words::Number()
{
    const std::string& text = Text();
    if (const std::optional<double> number = ToNumber(text))
        return *number;
    throw Refusal("not a number: " + text);
}

int Words::Integer()
{
    const double number = Number();
    if (ToInteger<int>(number) != number)
        throw Refusal("not a whole number: " + ToText(number));
    return static_cast<int>(number);
}

bool Words::NextIs(std::string_view keyword) const
{
    return !AtEnd() && !m_words[m_next].quoted && m_words[m_next].text == keyword;
}

bool Words::Skip(std::string_view keyword)
{
    if (!NextIs(keyword))
        return false;
    ++m_next;
    return true;
}

void Words::ExpectEnd() const
{
    if (!AtEnd())
        throw Refusal("unexpected " + m_words[m_next].text);
}

std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (const char character : text)
    {
        if (const size_t index = ESCAPED.find(character); index != std::string_view::npos)
            quoted += {ESCAPE, ESCAPE_LETTERS[index]};
        else
            quoted.append(character == '"' ? 2 : 1, character);
    }
    return quoted + '"';
}

std::string ValueWord(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return Quote(*text);
    if (const auto* number = std::get_if<double>(&value))
    {
        char digits[32];
        return {digits, std::to_chars(digits, std::end(digits), *number).ptr};
    }
    return ToText(value);
}

void ReadLines(const std::string& path, const std::function<void(Words&)>& read)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Refusal("cannot read " + path);

    int number = 1;
    try
    {
        for (std::string line; std::getline(file, line); ++number)
        {
            if (Words words(line); !words.AtEnd())
                read(words);
        }
    }
    catch (const Refusal& refusal)
    {
        throw Refusal(Format("%s(%d): %s", path.c_str(), number, refusal.what()));
    }
}
} // namespace spreadsheet
