// Reading and writing cells.

#include "standins/server/engine/statements.h"

namespace server::statement
{
namespace
{
struct FetchRequest
{
    std::vector<Term> columns;
    std::vector<Dimension*> dimensions;
    bool labeled = false;
};

std::vector<Dimension*> ReadDimensionList(Parser& parser)
{
    std::vector<Dimension*> dimensions;
    parser.scanner.Expect('<');
    while (!parser.scanner.Accept('>'))
        MergeDimensions(dimensions, {&parser.session.catalog.RequireDimension(parser.Keyword())});
    return dimensions;
}

FetchRequest ReadFetch(Parser& parser)
{
    Scanner& scanner = parser.scanner;
    FetchRequest request;
    do
    {
        request.columns.push_back(parser.Argument());
        MergeDimensions(request.dimensions, request.columns.back().dimensions);
    } while (!scanner.AtStatementEnd() && !SameName(scanner.PeekWord(), "USING") &&
             !SameName(scanner.PeekWord(), "LABELED"));
    if (scanner.AcceptWord("USING"))
        request.dimensions = ReadDimensionList(parser);
    request.labeled = scanner.AcceptWord("LABELED");
    return request;
}

wire::Axis AxisOf(const Dimension& dimension, bool labeled)
{
    wire::Axis axis{dimension.name, static_cast<std::uint32_t>(dimension.status.size())};
    if (labeled)
    {
        for (const int member : dimension.status)
            axis.members.push_back(dimension.members[member].name);
    }
    return axis;
}
} // namespace

void Fetch(Parser& parser)
{
    constexpr double MAX_FETCHED_CELLS = 2e7;
    const FetchRequest request = ReadFetch(parser);
    wire::Result result{static_cast<std::uint32_t>(request.columns.size())};
    result.labeled = request.labeled;
    double cellCount = result.columns;
    for (const Dimension* dimension : request.dimensions)
        cellCount *= result.axes.emplace_back(AxisOf(*dimension, request.labeled)).size;
    if (cellCount > MAX_FETCHED_CELLS)
        throw ServerError("The fetch has too many cells.");

    result.cells.reserve(static_cast<size_t>(cellCount));
    Position().ForEach(request.dimensions, [&](const Position& position) {
        for (const Term& column : request.columns)
            result.cells.push_back(column.evaluate(position));
    });
    // Clients read the first row without asking whether there is one.
    if (result.cells.empty())
        result.cells.resize(result.columns);
    parser.session.AddResult(std::move(result));
}

void Show(Parser& parser)
{
    parser.session.Print(ToText(parser.Expression().evaluate({})));
}

void Assign(Parser& parser, Object& target)
{
    auto* const variable = dynamic_cast<Variable*>(&target);
    if (!variable)
        throw ServerError(target.name + " cannot be written.");

    Position position;
    std::vector<Dimension*> unnamed = target.dimensions;
    if (parser.scanner.Peek() == '(')
    {
        for (const auto& [dimension, member] : parser.Qualifiers(target))
        {
            position.Add(*dimension, member);
            std::erase(unnamed, dimension);
        }
    }
    if (!unnamed.empty())
        throw ServerError("A value of " + unnamed.front()->name + " is needed to write " + target.name + '.');
    parser.scanner.Expect('=');
    Value value = parser.Expression().evaluate(position);
    parser.scanner.ExpectStatementEnd();

    // The add-in shows a date as its day number + 1, and sends that back.
    if (target.dataType->type == Type::Date && IsNumeric(value.type))
        --value.number;
    variable->Set(*position.CellOf(target), value);
    if (!target.IsTemporary())
        target.database->changed = true;
}
} // namespace server::statement
