// Describing and listing a database's objects, and defining custom measures. Objects are numbered from 0 in stored
// order, the measures and the dimensions each on their own.

#include "standins/server/engine/programs/object_properties.h"
#include "support/scope.h"

namespace server
{
namespace
{
using Objects = std::vector<const Object*>;

// The stored order is kept because object numbers are places in this list. The pointers refer to
// the catalog's own objects, so they must not outlive a deletion there.
Objects Measures(const Call& call)
{
    Objects measures;
    for (const auto& object : call.catalog.RequireContents(call.Text(0)).objects)
    {
        if (object->IsMeasure())
            measures.push_back(object.get());
    }
    return measures;
}

// Dimensions that are not user data are left out and take no number, so the numbers of the others
// have no gaps.
Objects Dimensions(const Call& call)
{
    Objects dimensions;
    for (const auto& object : call.catalog.RequireContents(call.Text(0)).objects)
    {
        if (object->kind == Kind::Dimension && object->IsUserData())
            dimensions.push_back(object.get());
    }
    return dimensions;
}

const Object& Nth(const Objects& objects, double number)
{
    // The range is checked while the number is still a double, because converting a negative one
    // to size_t would be undefined. With three objects, 0 to 2 pass.
    if (number < 0 || number >= static_cast<double>(objects.size()))
        throw ServerError("The database has no such object number " + ToText(Value::Decimal(number)) + '.');
    return *objects[static_cast<size_t>(number)];
}

void DescribeOne(Call& call)
{
    call.Answer(Tag::Object, PropertyTriples(call.catalog.RequireObject(call.Text(0))));
}

void DescribeNamed(Call& call)
{
    // One tagged group for each name, in the order asked. If a later name fails, CallProgram drops
    // the groups already gathered and answers the failure alone.
    for (const std::string& name : Lines(call.Text(0)))
        call.Answer(Tag::Object, PropertyTriples(call.catalog.RequireObject(name)));
}

void DescribeNumbered(Call& call)
{
    const Objects measures = Measures(call);
    // A line without a number becomes -1, which Nth refuses, so it cannot pass for object 0.
    for (const std::string& line : Lines(call.Text(1)))
        call.Answer(Tag::Object, PropertyTriples(Nth(measures, Scanner(line).AcceptNumber().value_or(-1))));
}

// The list function is a template argument, so each instance is a plain function of the form that
// the program table needs.
template <Objects (*List)(const Call&)>
void DescribeNth(Call& call)
{
    call.Answer(Tag::Object, PropertyTriples(Nth(List(call), call.Number(1))));
}

void TellDescription(Call& call)
{
    call.Answer(Tag::Description, {Item(call.catalog.RequireObject(call.Text(0)).description)});
}

// A successful answer is one text without a tag, although a failure is reported with one.
template <Objects (*List)(const Call&)>
void ListNames(Call& call)
{
    call.Answer({Item(JoinLines(List(call), &Object::name))});
}

void ListMeasuresOver(Call& call)
{
    Objects measures = Measures(call);
    // Each further argument is a dimension's number and narrows the list: with 0 and 2 only the
    // measures that have both dimensions remain. They are compared by address, not by name.
    for (size_t index = 1; index < call.Count(); ++index)
    {
        const Object* const dimension = &Nth(Dimensions(call), call.Number(index));
        std::erase_if(measures, [&](const Object* measure) { return !Contains(measure->dimensions, dimension); });
    }
    // With no measure left nothing is answered, and CallProgram then adds no result at all.
    if (!measures.empty())
        call.Answer({Item(JoinLines(measures, &Object::name))});
}

int TypeBit(Kind kind)
{
    // Every kind that an iterated object can have needs a row here, since the search result is
    // dereferenced directly.
    constexpr std::pair<Kind, int> BITS[] = {
        {Kind::Dimension, 0x01}, {Kind::Formula, 0x02}, {Kind::Relation, 0x10}, {Kind::Variable, 0x40}};
    return std::ranges::find(BITS, kind, &std::pair<Kind, int>::first)->second;
}

// (database, a script that limits and sorts NAME). The tag is followed by the number of objects, not of items.
void Iterate(Call& call)
{
    Catalog& catalog = call.catalog;
    // NAME has to list this database's objects before the script runs, because the script works on
    // its status. The guard lists all names again on leaving, also when the script throws.
    catalog.ListNames(&catalog.RequireContents(call.Text(0)));
    ScopeExit listAll([&] { catalog.ListNames(); });
    call.session.Run(call.Text(1));

    // Each object adds three items, so a count of 2 stands before 6 items. Answer with a tag would
    // count the items, hence the header is built by hand.
    call.Answer({Item(static_cast<int>(Tag::ObjectList)), Item(catalog.Names().status.size())});
    for (const int member : catalog.Names().status)
    {
        const Object& object = catalog.ObjectNumbered(member);
        call.Answer({Item(object.name), Item(object.description), Item(TypeBit(object.kind))});
    }
}

void LimitToFormatVariable(Call& call)
{
    // Replaces the status of NAME, the same status that Iterate reads once its script has run.
    Dimension& names = call.catalog.Names();
    names.status = names.MembersNamed(call.catalog.RequireObject(call.Text(0)).properties.Get("FORMATVAR"));
}

void LimitToRelations(Call& call)
{
    const std::string dimension = call.DimensionAt(0).name;
    // Narrows the present status rather than replacing it, so what earlier steps of a script left
    // out stays out. Only relations whose first dimension has the given name remain.
    std::erase_if(call.catalog.Names().status, [&](int member) {
        const Object& object = call.catalog.ObjectNumbered(member);
        return object.kind != Kind::Relation || !SameName(object.dimensions.front()->name, dimension);
    });
}

Formula& RequireCustomMeasure(Object& object)
{
    auto* const formula = dynamic_cast<Formula*>(&object);
    if (!formula || !formula->IsCustom())
        throw ServerError(object.name + " is not a custom measure.");
    return *formula;
}

// The old definition stands aside, so that one which leads back to it shows as a cycle.
Term ParseDefinition(Call& call, const Formula& formula, Formula* replaced)
{
    // The swap lasts until the parsing is over. For a new measure nothing is swapped and the
    // optional stays empty.
    std::optional<ScopedValue<std::string>> trial;
    if (replaced)
        trial.emplace(replaced->definition, formula.definition);
    return ParseExpression(call.session, formula.definition, formula.database);
}

// (database, name, description, definition, replace)
void DefineCustomMeasure(Call& call)
{
    // The new measure is built up here while the old one is still in place. The checks and the
    // parsing come before the deletion, so a definition that fails them leaves the old measure as
    // it was.
    Formula formula;
    formula.database = &call.catalog.RequireDatabase(call.Text(0));
    formula.name = call.Text(1);
    formula.description = call.Text(2);
    formula.definition = call.Text(3);
    formula.properties["CUSTMEAS"] = "YES";
    if (!IsWord(formula.name) || FindFunction(formula.name) || formula.database->builtIn)
        throw ServerError("'" + formula.name + "' cannot be the name of a measure in " + call.Text(0) + '.');
    Object* const existing = call.catalog.FindObject(formula.name, formula.database);
    // The replace argument is read only when the name is taken, so a new measure can be defined
    // without it.
    if (existing && !call.Flag(4))
        throw ServerError(existing->name + " already exists.");

    // Even with the replace argument, only a custom measure may be replaced; an ordinary object of
    // that name is refused here.
    const Term term = ParseDefinition(call, formula, existing ? &RequireCustomMeasure(*existing) : nullptr);
    if (term.dimensions.empty())
        throw ServerError("A custom measure must use a measure.");
    formula.dataType = &DataTypeOf(term.type);
    // The dimensions are looked up again by name in the formula's own database, so that the
    // measure refers to the objects there.
    for (const Dimension* dimension : term.dimensions)
        formula.dimensions.push_back(&AsDimension(formula.database->Find(dimension->name), dimension->name));

    // The old object has to go before Define adds one of the same name.
    if (existing)
        call.catalog.Delete(*existing);
    call.Answer(Tag::Object, PropertyTriples(call.catalog.Define(*formula.database, formula)));
}

void DeleteCustomMeasure(Call& call)
{
    // RequireCustomMeasure keeps ordinary variables, relations and formulas from being deleted
    // this way.
    call.catalog.Delete(RequireCustomMeasure(call.catalog.RequireObject(call.Text(0))));
}

constexpr Program PROGRAMS[] = {
    {"VN_OBJGETPROPS", DescribeOne, Failure::Tagged},
    {"VN_OBJGETRARIZAD", DescribeNamed, Failure::Tagged},
    {"VN_OBJGETMANY", DescribeNumbered, Failure::Tagged},
    {"VN_OBJGETNTHMEAS", DescribeNth<Measures>, Failure::Tagged},
    {"VN_OBJGETNTHDIM", DescribeNth<Dimensions>, Failure::Tagged},
    {"VN_OBJGETDESC", TellDescription, Failure::Tagged},
    {"VN_DBGETMEASURES", ListNames<Measures>, Failure::Tagged},
    {"VN_DBGETDIMS", ListNames<Dimensions>, Failure::Tagged},
    {"VN_DBGETDIMMEAS", ListMeasuresOver, Failure::Tagged},
    {"VN_DBGETITER", Iterate, Failure::Tagged},
    {"VN_MSGETFMTITER", LimitToFormatVariable},
    {"VN_DBGETRELITER", LimitToRelations},
    {"VN_CMSDEFINE", DefineCustomMeasure, Failure::Tagged},
    {"VN_CMSDELETE", DeleteCustomMeasure, Failure::Tagged},
};
} // namespace

std::span<const Program> ObjectPrograms()
{
    return PROGRAMS;
}
} // namespace server
