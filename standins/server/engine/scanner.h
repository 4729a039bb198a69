// Reads the tokens of a command text, or of a line of a database file. Nothing is read ahead: what follows a keyword
// may be a bare path, which is no sequence of tokens. What is asked for and is not there is a ServerError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server
{
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    // Moves to the next statement that is not empty. False at the end of the text.
    bool NextStatement();
    bool AtStatementEnd();
    void ExpectStatementEnd();

    // The next character that is no blank; 0 at the end of the text.
    char Peek();
    bool Accept(char symbol);
    void Expect(char symbol);

    // Empty when something else follows.
    std::string_view PeekWord();
    bool AcceptWord(std::string_view keyword);
    std::string Word();

    bool AtLiteral() { return Peek() == '\''; }
    std::string Literal();

    // With its sign.
    std::optional<double> AcceptNumber();

    // What is left of the statement, as it stands.
    std::string Rest();

    [[noreturn]] void Unexpected(std::string_view wanted);

private:
    bool SkipContinuation();

    std::string_view m_rest;
};

// The literal that reads as `text`.
std::string Quote(std::string_view text);

bool IsWord(std::string_view text);
} // namespace server
