/*
 * Turns formula text into a postfix program, a list of references and the pieces of text around
 * them, and turns these back into text. The Parser reads from left to right by recursive descent,
 * with a method for each level of precedence, and throws a Refusal where the text does not fit.
 * There is one more piece of text than there are references, and the program uses references in
 * the order written; printing and calculating rely on this. Sheets are kept by id, so a printed
 * formula shows their present names.
 */
#include "standins/spreadsheet/model/formula.h"

#include <cctype>
#include <charconv>

#include "standins/spreadsheet/model/workbook.h"
#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr std::string_view DELETED = "#REF!";
constexpr size_t MAX_FORMULA_LENGTH = 1024;

bool IsNameCharacter(unsigned char character)
{
    // Bytes from 0x80 up count as letters, so names with accented or multi-byte characters stay
    // whole.
    return std::isalnum(character) || character == '_' || character == '.' || character >= 0x80;
}

bool IsAddress(std::string_view text, const Notation& notation)
{
    return TakeAddress(text, notation, {}) && text.empty();
}

bool NeedsQuotes(std::string_view name)
{
    // A name is quoted if it could be misread without: "Q1 Sales" has a space, "2024" starts like
    // a number, and "B5" and "R5C2" are addresses. Both styles are tested whatever the notation in
    // use. The name must not be empty, since its first character is read.
    return !std::ranges::all_of(name, IsNameCharacter) || std::isdigit(static_cast<unsigned char>(name.front())) ||
           IsAddress(name, {}) || IsAddress(name, {.r1c1 = true});
}

class Parser
{
public:
    Parser(std::string_view text, const Workbook& book, const Notation& notation, IDSHEET home, Position cell)
        : m_whole(text), m_rest(text), m_book(book), m_notation(notation), m_home(home), m_cell(cell)
    {
    }

    Formula Parse()
    {
        // This also bounds the recursion, since each nested minus, parenthesis or call takes at
        // least one character.
        Require(m_whole.size() <= MAX_FORMULA_LENGTH);
        Take('=');
        m_unkept = m_rest;
        ParseSum();
        Require(Trim(m_rest).empty());
        // The piece after the last reference, even if empty. "=A1+B1*2" gives the texts "", "+"
        // and "*2", and the program A1, B1, 2, *, +.
        m_expression.texts.emplace_back(m_unkept);
        return {std::make_shared<Expression>(std::move(m_expression)), std::move(m_references)};
    }

private:
    using Kind = Instruction::Kind;

    void Require(bool condition) const
    {
        if (!condition)
            throw Refusal("error in the formula " + std::string(m_whole));
    }

    char Peek()
    {
        while (m_rest.starts_with(' '))
            m_rest.remove_prefix(1);
        return m_rest.empty() ? '\0' : m_rest.front();
    }

    bool Take(char character)
    {
        if (Peek() != character)
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    void Emit(Instruction instruction) { m_expression.program.push_back(std::move(instruction)); }

    void ParseSum() { ParseOperations('+', '-', &Parser::ParseProduct); }
    void ParseProduct() { ParseOperations('*', '/', &Parser::ParseFactor); }

    void ParseOperations(char one, char other, void (Parser::*parseOperand)())
    {
        (this->*parseOperand)();
        // The sign is noted before Take removes it. Emitting after each right operand groups from
        // the left: 8-3-2 becomes 8 3 - 2 - and gives 3.
        for (char sign = Peek(); Take(one) || Take(other); sign = Peek())
        {
            (this->*parseOperand)();
            Emit({.kind = Kind::Arithmetic, .name = {sign}});
        }
    }

    void ParseFactor()
    {
        if (Take('-'))
        {
            // A minus binds tighter than * and /, and may be repeated, as in --2.
            ParseFactor();
            Emit({Kind::Negate});
        }
        else if (Take('('))
        {
            ParseSum();
            Require(Take(')'));
        }
        else if (Peek() == '"')
            Emit({Kind::Constant, TakeQuoted()});
        else if (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.')
            Emit({Kind::Constant, TakeNumber()});
        else
            ParseNamed();
    }

    void ParseNamed()
    {
        // Only looks ahead; m_rest moves once the kind is known. A parenthesis makes the name a
        // function, even one that reads as a logical value, and "!" makes it a sheet. The name is
        // empty before "$", an apostrophe or "#REF!", which all go on to ParseReference.
        const std::string_view name(m_rest.begin(), std::ranges::find_if_not(m_rest, IsNameCharacter));
        const std::string_view after = m_rest.substr(name.size());
        const Value entry = ParseEntry(name);
        if (after.starts_with('('))
        {
            m_rest = after.substr(1);
            ParseCall(name);
        }
        else if (std::holds_alternative<bool>(entry) && !after.starts_with('!'))
        {
            m_rest = after;
            Emit({Kind::Constant, entry});
        }
        else
            ParseReference(after.starts_with('!') ? name : std::string_view());
    }

    void ParseCall(std::string_view name)
    {
        size_t arguments = 0;
        if (Peek() != ')')
        {
            do
            {
                // Each argument leaves one value on the stack, so the count tells Evaluate how
                // many to take.
                ParseSum();
                ++arguments;
            } while (Take(m_notation.listSeparator));
        }
        Require(Take(')'));
        Emit({.kind = Kind::Call, .name = ToUpper(name), .arguments = arguments});
    }

    void ParseReference(std::string_view plainSheetName)
    {
        // Must come before anything of the reference is removed from m_rest. The piece keeps the
        // blanks before the reference but not its sheet name, which is printed anew.
        m_expression.texts.emplace_back(m_unkept.substr(0, m_unkept.size() - m_rest.size()));
        m_rest.remove_prefix(plainSheetName.size());
        const std::string sheetName = m_rest.starts_with('\'') ? TakeQuoted() : std::string(plainSheetName);

        Reference reference{.sheet = m_home, .namesSheet = !sheetName.empty()};
        if (reference.namesSheet)
        {
            const Sheet* sheet = m_book.FindSheet(sheetName);
            Require(sheet && Take('!'));
            reference.sheet = sheet->Id();
        }

        // Accepted so that the printed text of a formula with a deleted reference can be read
        // again.
        reference.deleted = m_rest.starts_with(DELETED);
        if (reference.deleted)
            m_rest.remove_prefix(DELETED.size());
        else
        {
            const std::optional<Address> address = TakeAddress(m_rest, m_notation, m_cell);
            Require(address.has_value());
            reference.address = *address;
        }
        m_references.push_back(reference);
        m_unkept = m_rest;
        Emit({Kind::Reference});
    }

    // Inside, the quote character is doubled.
    std::string TakeQuoted()
    {
        // Serves texts and sheet names alike, with m_rest at the opening quote. For 'it''s' the
        // first round takes "it", the quote that follows adds an apostrophe, and the second round
        // takes "s".
        const char quote = m_rest.front();
        std::string text;
        for (;;)
        {
            const size_t end = m_rest.find(quote, 1);
            Require(end != std::string_view::npos);
            text += m_rest.substr(1, end - 1);
            m_rest.remove_prefix(end + 1);
            if (!m_rest.starts_with(quote))
                return text;
            text += quote;
        }
    }

    double TakeNumber()
    {
        double number = 0;
        // from_chars ignores the locale, so the decimal sign is a point whatever the list
        // separator. A lone "." or a number too large for a double is refused.
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
        Require(error == std::errc());
        m_rest.remove_prefix(end - m_rest.data());
        return number;
    }

    const std::string_view m_whole;
    // The end part of m_whole still to be read. m_unkept ends at the same place, so the difference
    // of their sizes is the length of the text between.
    std::string_view m_rest;
    std::string_view m_unkept; // from the end of the last reference on
    const Workbook& m_book;
    const Notation m_notation;
    const IDSHEET m_home;
    const Position m_cell;
    Expression m_expression;
    std::vector<Reference> m_references;
};

std::string ReferenceText(const Reference& reference, const Workbook& book, const Notation& notation, Position cell)
{
    const Sheet* sheet = book.FindSheet(reference.sheet);
    // Without its sheet a reference loses the sheet name too. One deleted on a sheet that still
    // exists keeps it, as in Data!#REF!.
    if (!sheet)
        return std::string(DELETED);
    std::string text = reference.namesSheet ? QuoteSheetName(sheet->name) + '!' : "";
    return text += reference.deleted ? std::string(DELETED) : AddressText(reference.address, notation, cell);
}
} // namespace

Formula Formula::Filled(int rows, int columns) const
{
    // The expression is shared and only the references are copied. Filled one row down and one
    // column right, $A1 becomes $A2.
    Formula filled{expression, references};
    for (Reference& reference : filled.references)
    {
        Address& address = reference.address;
        address.cell = Offset(address.cell, address.relativeRow ? rows : 0, address.relativeColumn ? columns : 0);
    }
    return filled;
}

std::string Formula::Text(const Workbook& book, const Notation& notation, Position cell) const
{
    std::string text = '=' + expression->texts.front();
    for (size_t index = 0; index < references.size(); ++index)
        text += ReferenceText(references[index], book, notation, cell) + expression->texts[index + 1];
    return text;
}

Formula ParseFormula(std::string_view text, const Workbook& book, const Notation& notation, IDSHEET home, Position cell)
{
    return Parser(text, book, notation, home, cell).Parse();
}

std::string QuoteSheetName(std::string_view name, std::string_view bookPrefix)
{
    const std::string whole = std::string(bookPrefix).append(name);
    // The prefix goes inside the same apostrophes: "[My Book]" and "Data" give '[My Book]Data'.
    if (!NeedsQuotes(name) && bookPrefix.find(' ') == std::string_view::npos)
        return whole;

    std::string quoted = "'";
    for (const char character : whole)
        quoted.append(character == '\'' ? 2 : 1, character);
    return quoted + '\'';
}
} // namespace spreadsheet
