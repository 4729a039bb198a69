// TOTAL(expression list) and its like. The list names the dimensions that are kept and the relations to group by;
// every other dimension of the expression is aggregated over its status. Missing values do not count.

#include <cmath>
#include <numeric>

#include "standins/server/engine/expression.h"

namespace server
{
namespace
{
// Never empty.
using Sample = std::vector<double>;

double Total(Sample& sample)
{
    return std::accumulate(sample.begin(), sample.end(), 0.0);
}

double Average(Sample& sample)
{
    return Total(sample) / static_cast<double>(sample.size());
}

double Smallest(Sample& sample)
{
    return std::ranges::min(sample);
}

double Largest(Sample& sample)
{
    return std::ranges::max(sample);
}

double Median(Sample& sample)
{
    std::ranges::sort(sample);
    return std::midpoint(sample[(sample.size() - 1) / 2], sample[sample.size() / 2]);
}

// The sample's standard deviation, which a single value does not have.
double Deviation(Sample& sample)
{
    if (sample.size() < 2)
        return NAN;
    const double mean = Average(sample);
    double squares = 0;
    for (const double value : sample)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(sample.size() - 1));
}

struct Grouping
{
    std::vector<Dimension*> kept;
    std::vector<const Variable*> relations;
    std::vector<Dimension*> aggregated;

    bool Includes(const Position& cell) const
    {
        return std::ranges::all_of(relations, [&](const Variable* relation) {
            const int group = cell.MemberOf(*relation->related);
            return group != NO_MEMBER && relation->RelatedMember(cell.MemberOf(*relation->dimensions[0])) == group;
        });
    }
};

Grouping ReadGrouping(Parser& parser, const Term& operand)
{
    Grouping grouping{{}, {}, operand.dimensions};
    while (parser.scanner.Peek() != ')')
    {
        Object& object = parser.session.catalog.RequireObject(parser.Keyword(), parser.home);
        Dimension* kept = nullptr;
        if (object.kind == Kind::Relation)
            kept = grouping.relations.emplace_back(static_cast<const Variable*>(&object))->related;
        else
            kept = &AsDimension(&object, object.name);
        MergeDimensions(grouping.kept, {kept});
        std::erase_if(grouping.aggregated, [&](const Dimension* other) { return SameName(other->name, kept->name); });
    }
    return grouping;
}

template <double (*Reduce)(Sample&)>
Term Aggregate(Parser& parser)
{
    const Term operand = parser.Argument();
    if (!IsNumeric(operand.type))
        throw ServerError("Only numbers can be aggregated.");
    const Grouping grouping = ReadGrouping(parser, operand);
    return {Type::Decimal, grouping.kept, [operand, grouping](const Position& position) {
                Sample sample;
                position.ForEach(grouping.aggregated, [&](const Position& cell) {
                    if (const Value value = operand.evaluate(cell); value.present && grouping.Includes(cell))
                        sample.push_back(value.number);
                });
                const double result = sample.empty() ? NAN : Reduce(sample);
                return std::isfinite(result) ? Value::Decimal(result) : Value::Missing(Type::Decimal);
            }};
}

constexpr struct
{
    std::string_view name;
    FunctionParser parse;
} AGGREGATES[] = {
    {"TOTAL", Aggregate<Total>},     {"AVERAGE", Aggregate<Average>}, {"SMALLEST", Aggregate<Smallest>},
    {"LARGEST", Aggregate<Largest>}, {"MEDIAN", Aggregate<Median>},   {"STDDEV", Aggregate<Deviation>},
};
} // namespace

FunctionParser FindAggregate(std::string_view name)
{
    const auto* const aggregate = FindNamed(AGGREGATES, name);
    return aggregate ? aggregate->parse : nullptr;
}
} // namespace server
