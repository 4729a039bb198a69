// The functions of the expression language, apart from the aggregates.

#include "standins/server/engine/expression.h"

namespace server
{
namespace
{
Term TextConstant(std::string_view text)
{
    return Term::Constant(Value::Text(text));
}

std::string TextArgument(Parser& parser)
{
    return ToText(parser.ArgumentValue());
}

Term Map(Type type, const Term& operand, std::function<Value(const Value&)> function)
{
    return {type, operand.dimensions,
            [operand, function](const Position& position) { return function(operand.evaluate(position)); }};
}

Term DatabaseFact(Parser& parser)
{
    const Catalog& catalog = parser.session.catalog;
    const std::string fact = parser.Keyword();
    if (fact == "LIST")
        return TextConstant(JoinLines(catalog.Attached(), &Database::name));
    const std::string name = TextArgument(parser);
    if (fact == "ATTACHED")
        return Term::Constant(Value::Boolean(catalog.FindDatabase(name) != nullptr));

    const Database& database = catalog.RequireDatabase(name);
    if (fact == "PATHNAME")
        return TextConstant(database.path);
    if (fact == "CHANGED")
        return Term::Constant(Value::Boolean(database.changed));
    if (fact != "RO" && fact != "SHARED")
        throw ServerError(fact + " is not a fact about a database.");
    return Term::Constant(Value::Boolean(database.readOnly));
}

Term ObjectList(Parser& parser)
{
    return TextConstant(JoinLines(parser.session.catalog.RequireDatabase(TextArgument(parser)).objects, &Object::name));
}

// Texts and booleans compare by their spelling, so a property that is YES or NO needs no type of its own.
Value PropertyOf(const Object& object, const std::string& property)
{
    const std::string text = property == "LONGNAME" ? object.description : object.properties.Get(property);
    return text.empty() ? Value::Missing(Type::Text) : Value::Text(text);
}

struct ObjectFact
{
    std::string_view name;
    Type type;
    Value (*read)(const Object& object, const std::string& property);
};

constexpr ObjectFact OBJECT_FACTS[] = {
    {"TYPE", Type::Text, [](const Object& object, const std::string&) { return Value::Text(object.KindName()); }},
    {"LD", Type::Text, [](const Object& object, const std::string&) { return Value::Text(object.description); }},
    {"DATA", Type::Text,
     [](const Object& object, const std::string&) {
         return Value::Text(object.kind == Kind::Relation ? static_cast<const Variable&>(object).related->name
                                                          : std::string(object.dataType->name));
     }},
    {"CLASS", Type::Text,
     [](const Object& object, const std::string&) {
         return Value::Text(object.IsTemporary() ? "TEMPORARY" : "PERMANENT");
     }},
    {"NUMDIMS", Type::Integer,
     [](const Object& object, const std::string&) {
         return Value::Integer(static_cast<double>(object.dimensions.size()));
     }},
    {"DIMS", Type::Text,
     [](const Object& object, const std::string&) { return Value::Text(JoinLines(object.dimensions, &Object::name)); }},
    {"PROPERTY", Type::Text, PropertyOf},
};

// Without an object's name, the fact varies along the dimension NAME.
Term ObjectFactOf(Parser& parser)
{
    const Catalog& catalog = parser.session.catalog;
    const ObjectFact& fact = RequireNamed(OBJECT_FACTS, parser.Keyword(), "a fact about an object");
    const std::string property = fact.read == PropertyOf ? Upper(TextArgument(parser)) : "";
    if (parser.scanner.Peek() != ')')
        return Term::Constant(fact.read(catalog.RequireObject(TextArgument(parser), parser.home), property));
    return {fact.type, {&catalog.Names()}, [&catalog, &fact, property](const Position& position) {
                const int member = position.MemberOf(catalog.Names());
                return member == NO_MEMBER ? Value::Missing(fact.type)
                                           : fact.read(catalog.ObjectNumbered(member), property);
            }};
}

Term CellCount(Parser& parser)
{
    const Object& object = parser.session.catalog.RequireObject(TextArgument(parser));
    return Term::Constant(Value::Integer(static_cast<double>(object.CellCount())));
}

Term StatusLength(Parser& parser)
{
    const Dimension& dimension = parser.session.catalog.RequireDimension(parser.Keyword());
    return Term::Constant(Value::Integer(static_cast<double>(dimension.status.size())));
}

Term StatusLines(Parser& parser)
{
    const Dimension& dimension = parser.session.catalog.RequireDimension(parser.Keyword());
    return TextConstant(JoinLines(dimension.status, [&](int member) { return dimension.members[member].name; }));
}

Term InList(Parser& parser)
{
    const std::vector<std::string> list = Lines(Upper(TextArgument(parser)));
    return Map(Type::Boolean, parser.Argument(),
               [list](const Value& value) { return Value::Boolean(Contains(list, Upper(ToText(value)))); });
}

Term LineCount(Parser& parser)
{
    return Map(Type::Integer, parser.Argument(),
               [](const Value& value) { return Value::Integer(static_cast<double>(Lines(value.text).size())); });
}

Term Conversion(Parser& parser)
{
    const Term operand = parser.Argument();
    const Type type = DataTypeNamed(parser.Keyword()).type;
    return Map(type, operand, [type](const Value& value) { return Convert(value, type); });
}

Term FillMissing(Parser& parser)
{
    Term term = parser.Argument();
    const Term fill = parser.Argument();
    MergeDimensions(term.dimensions, fill.dimensions);
    term.evaluate = [first = term, fill](const Position& position) {
        const Value value = first.evaluate(position);
        return value.present ? value : Convert(fill.evaluate(position), first.type);
    };
    return term;
}

Term SystemFact(Parser& parser)
{
    const std::string fact = parser.Keyword();
    const std::string directory = parser.session.host.Directory();
    if (fact == "CONTEXTS")
        return TextConstant(std::to_string(parser.session.contexts.size()));
    if (fact != "DRIVE" && fact != "PATHNAME")
        throw ServerError(fact + " is not a fact about the system.");
    return TextConstant(fact == "DRIVE" ? directory.substr(0, 1) : directory);
}

Term RemoteFact(Parser& parser)
{
    if (!SameName(TextArgument(parser), "system") || !parser.session.workspace.open)
        throw ServerError("RETRIEVE knows only the system of an open remote session.");
    return TextConstant("WINDOWS");
}

Term GatewayDatabase(Parser& parser)
{
    parser.Argument();
    if (parser.session.workspace.path.empty())
        throw ServerError("The workspace has not been started.");
    return TextConstant(parser.session.workspace.path);
}

constexpr struct
{
    std::string_view name;
    FunctionParser parse;
} FUNCTIONS[] = {
    {"DATABASE", DatabaseFact}, {"DTB", DatabaseFact},
    {"OBJLIST", ObjectList},    {"OBJ", ObjectFactOf},
    {"_DMVDMPROG3", CellCount}, {"STATLEN", StatusLength},
    {"CHARLIST", StatusLines},  {"INLIST", InList},
    {"NUMLINES", LineCount},    {"CONVERT", Conversion},
    {"NAFILL", FillMissing},    {"SYSINFO", SystemFact},
    {"RETRIEVE", RemoteFact},   {"VN_GETTGWDATADB", GatewayDatabase},
};
} // namespace

FunctionParser FindFunction(std::string_view name)
{
    const auto* const function = FindNamed(FUNCTIONS, name);
    return function ? function->parse : FindAggregate(name);
}
} // namespace server
