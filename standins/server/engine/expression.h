// Expressions. Parsing resolves the names and gives a term, which is then evaluated for any number of cells.
// A term is valid until the attached databases or their objects change.
#pragma once

#include "standins/server/engine/scanner.h"
#include "standins/server/engine/session.h"

namespace server
{
// The cell at hand. A later entry overrides an earlier one; a dimension without one stands on its status' first member.
class Position
{
public:
    void Add(const Dimension& dimension, int member) { m_entries.push_back({&dimension, member}); }

    // NO_MEMBER when there is none. Dimensions of the same name in two databases meet by member name.
    int MemberOf(const Dimension& dimension) const;

    // The number of the object's cell, if it has one here.
    std::optional<size_t> CellOf(const Object& object) const;

    // Visits every combination of the dimensions' statuses, the first dimension fastest.
    void ForEach(const std::vector<Dimension*>& dimensions, const std::function<void(const Position&)>& visit) const;

private:
    struct Entry
    {
        const Dimension* dimension;
        int member;
    };

    std::vector<Entry> m_entries;
};

struct Term
{
    Type type = Type::None;
    std::vector<Dimension*> dimensions;
    std::function<Value(const Position&)> evaluate;

    static Term Constant(Value value);
    Value At(const Dimension& dimension, int member) const;
};

// Appends those that are not there yet.
void MergeDimensions(std::vector<Dimension*>& dimensions, const std::vector<Dimension*>& more);

class Parser
{
public:
    // Names are sought in `homeDatabase` first.
    Parser(Session& owner, Scanner& source, const Database* homeDatabase = nullptr)
        : session(owner), scanner(source), home(homeDatabase)
    {
    }

    Term Expression();

    // An expression and the comma after it, if there is one.
    Term Argument();
    Value ArgumentValue() { return Argument().evaluate({}); }
    std::string Keyword();

    Term Reference(Object& object);

    // The "(TIME 'JAN96' PRODUCT 'TENTS')" after an object's name.
    std::vector<std::pair<Dimension*, int>> Qualifiers(const Object& object);

    Session& session;
    Scanner& scanner;
    const Database* const home;

private:
    Term Operation(int precedence);
    Term Operand();
    Term Named(const std::string& name);
    Term Qualified(Object& object);
};

// A text that is one whole expression, on any number of lines.
Term ParseExpression(Session& session, std::string_view text, const Database* home = nullptr);

// Reads the function's arguments, up to the closing bracket.
using FunctionParser = Term (*)(Parser& parser);

// Null when there is no such function.
FunctionParser FindFunction(std::string_view name);
FunctionParser FindAggregate(std::string_view name);
} // namespace server
