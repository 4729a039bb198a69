#include "standins/server/engine/expression.h"

#include <algorithm>
#include <cmath>

namespace server
{
namespace
{
using Operands = const Value&;

// A missing operand, and a division by zero, give a missing result.
template <class Operation>
Value Arithmetic(Operands left, Operands right)
{
    const double result = left.present && right.present ? Operation{}(left.number, right.number) : NAN;
    return std::isfinite(result) ? Value::Decimal(result) : Value::Missing(Type::Decimal);
}

Value Divide(Operands left, Operands right)
{
    return right.number == 0 ? Value::Missing(Type::Decimal) : Arithmetic<std::divides<>>(left, right);
}

template <bool (*Test)(std::partial_ordering)>
Value Comparison(Operands left, Operands right)
{
    return Value::Boolean(Test(Compare(left, right)));
}

template <class Operation>
Value Logic(Operands left, Operands right)
{
    return Value::Boolean(Operation{}(IsTrue(left), IsTrue(right)));
}

struct Operator
{
    std::string_view name;
    int precedence;
    Type type;
    Value (*apply)(Operands, Operands);
};

constexpr Operator OPERATORS[] = {
    {"OR", 1, Type::Boolean, Logic<std::logical_or<>>},     {"AND", 2, Type::Boolean, Logic<std::logical_and<>>},
    {"EQ", 3, Type::Boolean, Comparison<std::is_eq>},       {"NE", 3, Type::Boolean, Comparison<std::is_neq>},
    {"GT", 3, Type::Boolean, Comparison<std::is_gt>},       {"LT", 3, Type::Boolean, Comparison<std::is_lt>},
    {"+", 4, Type::Decimal, Arithmetic<std::plus<>>},       {"-", 4, Type::Decimal, Arithmetic<std::minus<>>},
    {"*", 5, Type::Decimal, Arithmetic<std::multiplies<>>}, {"/", 5, Type::Decimal, Divide},
};

const Operator* AcceptOperator(Scanner& scanner, int lowestPrecedence)
{
    for (const Operator& candidate : OPERATORS)
    {
        const std::string_view name = candidate.name;
        if (candidate.precedence >= lowestPrecedence &&
            (name.size() == 1 ? scanner.Accept(name[0]) : scanner.AcceptWord(name)))
            return &candidate;
    }
    return nullptr;
}

Term Combine(const Operator& operation, Term left, Term right)
{
    const auto isNumber = [](const Term& term) { return IsNumeric(term.type) || term.type == Type::None; };
    if (operation.type == Type::Decimal && !(isNumber(left) && isNumber(right)))
        throw ServerError("The operands of " + std::string(operation.name) + " must be numbers.");
    MergeDimensions(left.dimensions, right.dimensions);
    return {operation.type, std::move(left.dimensions),
            [apply = operation.apply, first = std::move(left.evaluate), second = std::move(right.evaluate)](
                const Position& position) { return apply(first(position), second(position)); }};
}

std::optional<Value> NamedConstant(const std::string& name)
{
    const std::string upper = Upper(name);
    if (upper == "NA")
        return Value{};
    if (upper == "TRUE" || upper == "YES" || upper == "Y")
        return Value::Boolean(true);
    if (upper == "FALSE" || upper == "NO" || upper == "N")
        return Value::Boolean(false);
    return {};
}

Value NumberValue(double number)
{
    const bool isInteger = number == std::trunc(number) && std::abs(number) <= INT32_MAX;
    return isInteger ? Value::Integer(number) : Value::Decimal(number);
}
} // namespace

Term Term::Constant(Value value)
{
    return {value.type, {}, [value](const Position&) { return value; }};
}

Value Term::At(const Dimension& dimension, int member) const
{
    Position position;
    position.Add(dimension, member);
    return evaluate(position);
}

void MergeDimensions(std::vector<Dimension*>& dimensions, const std::vector<Dimension*>& more)
{
    for (Dimension* const dimension : more)
    {
        const auto isSame = [&](const Dimension* known) { return SameName(known->name, dimension->name); };
        if (std::ranges::none_of(dimensions, isSame))
            dimensions.push_back(dimension);
    }
}

Term Parser::Expression()
{
    return Operation(0);
}

Term Parser::Argument()
{
    Term argument = Expression();
    scanner.Accept(',');
    return argument;
}

std::string Parser::Keyword()
{
    const std::string keyword = Upper(scanner.Word());
    scanner.Accept(',');
    return keyword;
}

Term Parser::Operation(int precedence)
{
    // Evaluation recurses along a chain of operators.
    constexpr int MAX_CHAIN = 1000;
    Term left = Operand();
    for (int length = 0; const Operator* const operation = AcceptOperator(scanner, precedence); ++length)
    {
        if (length == MAX_CHAIN)
            throw ServerError("An expression is too long.");
        left = Combine(*operation, std::move(left), Operation(operation->precedence + 1));
    }
    return left;
}

Term Parser::Operand()
{
    const Nesting nested(session);
    if (scanner.AtLiteral())
        return Term::Constant(Value::Text(scanner.Literal()));
    if (const std::optional<double> number = scanner.AcceptNumber())
        return Term::Constant(NumberValue(*number));
    if (scanner.Accept('-'))
        return Combine(*FindNamed(OPERATORS, "-"), Term::Constant(Value::Integer(0)), Operand());
    if (scanner.Accept('&'))
        return Term::Constant(Reference(session.catalog.RequireObject(scanner.Word(), home)).evaluate({}));
    if (!scanner.Accept('('))
        return Named(scanner.Word());
    Term inner = Expression();
    scanner.Expect(')');
    return inner;
}

Term Parser::Named(const std::string& name)
{
    Object* const object = session.catalog.FindObject(name, home);
    if (object)
        return object->kind != Kind::Dimension && scanner.Peek() == '(' ? Qualified(*object) : Reference(*object);
    if (const std::optional<Value> constant = NamedConstant(name))
        return Term::Constant(*constant);
    if (SameName(name, "TOD"))
        return Term::Constant(Value::Text(session.host.TimeOfDay()));

    const FunctionParser function = FindFunction(name);
    if (!function)
        throw ServerError(name + " does not exist in any attached database.");
    scanner.Expect('(');
    Term call = function(*this);
    scanner.Expect(')');
    return call;
}

Term Parser::Reference(Object& object)
{
    const Type type = object.dataType->type;
    if (const auto* const variable = dynamic_cast<const Variable*>(&object))
    {
        return {type, object.dimensions, [variable, type](const Position& position) {
                    const std::optional<size_t> cell = position.CellOf(*variable);
                    return cell ? variable->Get(*cell) : Value::Missing(type);
                }};
    }
    if (const auto* const formula = dynamic_cast<const Formula*>(&object))
    {
        return {type, object.dimensions,
                [definition = ParseExpression(session, formula->definition, object.database).evaluate,
                 type](const Position& position) { return Convert(definition(position), type); }};
    }
    return {Type::Text, object.dimensions, [dimension = object.dimensions.front()](const Position& position) {
                const int member = position.MemberOf(*dimension);
                return member == NO_MEMBER ? Value::Missing(Type::Text) : Value::Text(dimension->members[member].name);
            }};
}

std::vector<std::pair<Dimension*, int>> Parser::Qualifiers(const Object& object)
{
    std::vector<std::pair<Dimension*, int>> qualifiers;
    scanner.Expect('(');
    while (!scanner.Accept(')'))
    {
        Dimension& dimension = session.catalog.RequireDimension(scanner.Word(), object.database);
        if (!Contains(object.dimensions, &dimension))
            throw ServerError(dimension.name + " is not a dimension of " + object.name + '.');
        const Value member = ArgumentValue();
        qualifiers.emplace_back(&dimension, member.IsText() ? dimension.RequireMember(member.text)
                                                            : dimension.MemberNumbered(member.number));
    }
    return qualifiers;
}

Term Parser::Qualified(Object& object)
{
    Term term = Reference(object);
    const auto qualifiers = Qualifiers(object);
    for (const auto& [dimension, member] : qualifiers)
        std::erase(term.dimensions, dimension);
    term.evaluate = [qualifiers, whole = std::move(term.evaluate)](Position position) {
        for (const auto& [dimension, member] : qualifiers)
            position.Add(*dimension, member);
        return whole(position);
    };
    return term;
}

Term ParseExpression(Session& session, std::string_view text, const Database* home)
{
    // Here a line break ends no statement, and a minus before it is no continuation mark.
    std::string oneLine(text);
    std::ranges::replace(oneLine, '\n', ' ');
    Scanner scanner(oneLine);
    Term term = Parser(session, scanner, home).Expression();
    if (scanner.NextStatement())
        scanner.Unexpected("The end of the expression");
    return term;
}
} // namespace server
