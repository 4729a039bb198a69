#include "standins/server/engine/scanner.h"

#include <charconv>

#include "standins/server/engine/words.h"
#include "support/text.h"

namespace server
{
namespace
{
constexpr std::string_view STATEMENT_ENDS = "\n;";

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsWordCharacter(char character)
{
    const auto code = static_cast<unsigned char>(character);
    return IsDigit(character) || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || code > 0x7F ||
           code == '_' || code == '.' || code == '$';
}

bool StartsNumber(std::string_view text)
{
    if (text.starts_with('.'))
        text.remove_prefix(1);
    return !text.empty() && IsDigit(text[0]);
}
} // namespace

bool Scanner::SkipContinuation()
{
    for (const std::string_view mark : {"-\n", "-\r\n"})
    {
        if (m_rest.starts_with(mark))
        {
            m_rest.remove_prefix(mark.size());
            return true;
        }
    }
    return false;
}

char Scanner::Peek()
{
    do
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\r"), m_rest.size()));
    while (SkipContinuation());
    return m_rest.empty() ? '\0' : m_rest[0];
}

bool Scanner::NextStatement()
{
    while (AtStatementEnd() && !m_rest.empty())
        m_rest.remove_prefix(1);
    return !m_rest.empty();
}

bool Scanner::AtStatementEnd()
{
    return Contains(STATEMENT_ENDS, Peek()) || m_rest.empty();
}

void Scanner::ExpectStatementEnd()
{
    if (!AtStatementEnd())
        Unexpected("The end of the statement");
}

bool Scanner::Accept(char symbol)
{
    if (Peek() != symbol)
        return false;
    m_rest.remove_prefix(1);
    return true;
}

void Scanner::Expect(char symbol)
{
    if (!Accept(symbol))
        Unexpected(std::string{'"', symbol, '"'});
}

std::string_view Scanner::PeekWord()
{
    Peek();
    if (StartsNumber(m_rest))
        return {};
    return m_rest.substr(0, std::ranges::find_if_not(m_rest, IsWordCharacter) - m_rest.begin());
}

bool Scanner::AcceptWord(std::string_view keyword)
{
    if (!SameName(PeekWord(), keyword))
        return false;
    m_rest.remove_prefix(keyword.size());
    return true;
}

std::string Scanner::Word()
{
    const std::string word(PeekWord());
    if (word.empty())
        Unexpected("A name");
    m_rest.remove_prefix(word.size());
    return word;
}

std::string Scanner::Literal()
{
    if (!Accept('\''))
        Unexpected("A quoted text");
    std::string text;
    while (!m_rest.starts_with('\''))
    {
        if (m_rest.empty())
            throw ServerError("A quoted text is not closed.");
        if (SkipContinuation())
        {
            text += '\n';
            continue;
        }
        const bool escaped = m_rest.starts_with("\\'") || m_rest.starts_with("\\\\") || m_rest.starts_with("\\n");
        if (escaped)
            m_rest.remove_prefix(1);
        text += escaped && m_rest[0] == 'n' ? '\n' : m_rest[0];
        m_rest.remove_prefix(1);
    }
    m_rest.remove_prefix(1);
    return text;
}

std::optional<double> Scanner::AcceptNumber()
{
    if (!StartsNumber(Peek() == '-' ? m_rest.substr(1) : m_rest))
        return {};
    double number = 0;
    const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
    if (error != std::errc{})
        throw ServerError("A number is out of range.");
    m_rest.remove_prefix(end - m_rest.data());
    return number;
}

std::string Scanner::Rest()
{
    Peek();
    const std::string_view rest = m_rest.substr(0, m_rest.find_first_of(STATEMENT_ENDS));
    m_rest.remove_prefix(rest.size());
    return std::string(Trim(rest));
}

// Names the next token at most: the rest of the statement may hold a password.
void Scanner::Unexpected(std::string_view wanted)
{
    std::string found(PeekWord());
    if (found.empty())
        found = AtStatementEnd() ? "the end" : std::string{'"', Peek(), '"'};
    throw ServerError(std::string(wanted) + " was expected, not " + found + '.');
}

std::string Quote(std::string_view text)
{
    std::string literal = "'";
    for (const char character : text)
    {
        if (character == '\'' || character == '\\' || character == '\n')
            literal += '\\';
        literal += character == '\n' ? 'n' : character;
    }
    return literal + '\'';
}

bool IsWord(std::string_view text)
{
    return !text.empty() && Scanner(text).PeekWord() == text;
}
} // namespace server
