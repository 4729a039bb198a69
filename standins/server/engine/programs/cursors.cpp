// What the grid library calls: a dimension's status, and a page of a cursor. Both begin with a marker.

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
constexpr std::string_view MARKER = "\x1B\x01";

// Stands in an edge's list for the place of the expressions.
constexpr std::string_view EXPRESSIONS_PLACE = "*";

void ListStatus(Call& call)
{
    const MemberList& status = call.DimensionAt(0).status;
    call.Answer({Item(MARKER), Item(status.size())});
    for (const int member : status)
        call.items.push_back(Item(member + 1));
}

// The services drop dates, keep an identifier's padding, and never ask whether a value is missing.
Value ForCursor(const Value& value)
{
    if (!value.present)
        return Value::Missing(Type::Fill);
    return value.type == Type::Date || value.type == Type::Id ? Value::Text(ToText(value)) : value;
}

void FetchPage(Call& call)
{
    // The expressions are the members of a dimension that exists for this call.
    Dimension expressions;
    std::vector<Term> terms;
    for (const std::string& text : Lines(call.Text(0)))
    {
        expressions.AddMember({std::to_string(terms.size())});
        terms.push_back(ParseExpression(call.session, text));
    }
    if (terms.empty())
        throw ServerError("_DMCURFETCH needs an expression.");

    // Along an edge the last dimension runs fastest.
    const auto readEdge = [&](size_t argument) {
        std::vector<Dimension*> edge;
        for (const std::string& name : Lines(call.Text(argument)))
            edge.insert(edge.begin(), name == EXPRESSIONS_PLACE ? &expressions : &call.catalog.RequireDimension(name));
        return edge;
    };
    const std::vector<Dimension*> across = readEdge(1);

    wire::Result page;
    for (const Dimension* dimension : across)
        page.columns *= static_cast<std::uint32_t>(dimension->status.size());
    Position().ForEach(readEdge(2), [&](const Position& row) {
        row.ForEach(across, [&](const Position& cell) {
            page.cells.push_back(ForCursor(terms[cell.MemberOf(expressions)].evaluate(cell)));
        });
    });
    if (page.cells.empty())
        return;
    call.session.AddResult({1, {Item(MARKER)}});
    call.session.AddResult(std::move(page));
}

constexpr Program PROGRAMS[] = {
    {"_DMSTATPRG", ListStatus},
    {"_DMCURFETCH", FetchPage},
};
} // namespace

std::span<const Program> CursorPrograms()
{
    return PROGRAMS;
}
} // namespace server
