/*
 * Turns an object into the flat list of items from which a client fills in its properties.
 * PropertyTriples writes the facts that all kinds share, then passes the same Triples to one
 * helper for dimensions or another for everything else. The same index can mean different things
 * for different kinds: 14 is the kind of a formula but the related dimension of a relation. Shared
 * facts whose index varies therefore take it from LayoutOf, and the kind is sent before all else.
 */
#include "standins/server/engine/programs/object_properties.h"

namespace server
{
namespace
{
// These are the VARIANT codes VT_I2, VT_I4, VT_BSTR and VT_BOOL. Whatever the code says, the value
// itself travels as text.
constexpr int AS_SHORT = 2;
constexpr int AS_LONG = 3;
constexpr int AS_TEXT = 8;
constexpr int AS_FLAG = 11;

// The indexes that all kinds share.
constexpr int NAME = 0;
constexpr int DESCRIPTION = 1;
constexpr int SHORT_NAME = 5;

// The indexes that differ by kind.
struct Layout
{
    int database;
    int dataType;
    int kind;
    int memberCount;
    int member;
    int formatVariable;
};

// The numbers stand in the order of Layout's fields, so a new field must be added at the same
// place in each row.
Layout LayoutOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Dimension:
        // The last 0 only fills the field, since AddDimensionFacts sends no format variable. It
        // must not be used as an index, because 0 is that of the name.
        return {4, 3, 35, 37, 36, 0};
    case Kind::Formula:
        return {4, 3, 14, 16, 15, 17};
    case Kind::Relation:
        return {4, 3, 13, 17, 16, 18};
    // Here the indexes of database and data type are swapped against the other kinds: 3 and 4
    // instead of 4 and 3.
    default:
        return {3, 4, 13, 15, 14, 16};
    }
}

constexpr int FORMULA_DEFINITION = 13;
constexpr int FORMULA_IS_CUSTOM = 19;
constexpr int RELATED_DIMENSION = 14;

constexpr int DIMENSION_SECOND_LABEL = 6;
constexpr int DIMENSION_LABEL = 7;
constexpr int LABEL_VARIABLE = 8;
constexpr int DIMENSION_KIND = 9;
constexpr int HIERARCHY_COUNT = 18;
constexpr int HIERARCHY_DIMENSION = 19;
constexpr int DEFAULT_HIERARCHY = 21;
constexpr int DEPTH_VARIABLE = 28;
constexpr int DRILL_VARIABLE = 30;
constexpr int DEFAULT_SELECTION = 32;
constexpr int VALUE_COUNT = 39;
constexpr int HIERARCHY_NUMBER = 40;

constexpr int KIND_TIME = 1;
constexpr int KIND_MEASURES = 2;

// A data type's code is its place here, from 1.
constexpr std::string_view DATA_TYPE_CODES[] = {"INTEGER", "SHORTINTEGER", "DECIMAL", "SHORT",
                                                "TEXT",    "ID",           "DATE",    "BOOLEAN"};

class Triples
{
public:
    void Add(int index, int type, std::string_view text)
    {
        items.insert(items.end(), {Item(index), Item(type), Item(text)});
    }

    void Text(int index, std::string_view text) { Add(index, AS_TEXT, text); }
    void Short(int index, long long number) { Add(index, AS_SHORT, std::to_string(number)); }
    void Long(int index, size_t number) { Add(index, AS_LONG, std::to_string(number)); }

    // A member's triple has its position in place of a type.
    template <class Range, class Projection>
    void Members(const Layout& layout, const Range& members, Projection name)
    {
        // The count goes first, then one triple for each member, all with the same index. A
        // formula over two dimensions sends 2 under index 16, then two triples under index 15 with
        // the positions 0 and 1.
        Short(layout.memberCount, std::ssize(members));
        int position = 0;
        for (const auto& member : members)
            Add(layout.member, position++, std::invoke(name, member));
    }

    Items items;
};

void AddDimensionFacts(Triples& triples, const Dimension& dimension)
{
    const Hierarchy* const hierarchy = dimension.DefaultHierarchy();
    const int timeKind = dimension.properties.Is("TIME", "YES") ? KIND_TIME : 0;
    triples.Text(DIMENSION_LABEL, dimension.description);
    triples.Text(DIMENSION_SECOND_LABEL, dimension.description);
    triples.Text(LABEL_VARIABLE, dimension.AttributeName(Attribute::LongLabel));
    // The measure dimension is recognised by its name, which outweighs a TIME property. Other
    // dimensions give 1 for time and 0 for the rest.
    triples.Short(DIMENSION_KIND, dimension.name == MEASURE_DIMENSION ? KIND_MEASURES : timeKind);
    triples.Long(HIERARCHY_COUNT, dimension.hierarchies.size());
    triples.Text(HIERARCHY_DIMENSION, dimension.properties.Get("HIERARCHIES"));
    triples.Text(DEFAULT_HIERARCHY, hierarchy ? hierarchy->name : "");
    triples.Text(DEPTH_VARIABLE, dimension.AttributeName(Attribute::Depth));
    triples.Text(DRILL_VARIABLE, dimension.AttributeName(Attribute::DrillState));
    triples.Text(DEFAULT_SELECTION, dimension.properties.Get("SELECTION"));
    triples.Long(VALUE_COUNT, dimension.members.size());
    // Tells only whether there is a default hierarchy: 1 if there is, whatever its place in the
    // list, and 0 if not.
    triples.Long(HIERARCHY_NUMBER, hierarchy ? 1 : 0);
    triples.Members(LayoutOf(Kind::Dimension), dimension.members, &Member::name);
}

void AddMeasureFacts(Triples& triples, const Object& measure)
{
    const Layout layout = LayoutOf(measure.kind);
    triples.Text(layout.formatVariable, measure.properties.Get("FORMATVAR"));
    // The members of a measure are its dimensions, while those of a dimension are its values.
    triples.Members(layout, measure.dimensions, &Object::name);
    // The kind must be tested before the cast, which checks nothing at run time.
    if (measure.kind == Kind::Relation)
        triples.Text(RELATED_DIMENSION, static_cast<const Variable&>(measure).related->name);
    if (const auto* const formula = dynamic_cast<const Formula*>(&measure))
    {
        triples.Text(FORMULA_DEFINITION, formula->definition);
        triples.Add(FORMULA_IS_CUSTOM, AS_FLAG, formula->IsCustom() ? "T" : "F");
    }
}
} // namespace

Items PropertyTriples(const Object& object)
{
    const Layout layout = LayoutOf(object.kind);
    const std::string shortName = object.properties.Get("SHORTNAME");
    Triples triples;
    // The first triple only picks the client's class, so the kind comes twice.
    triples.Short(layout.kind, static_cast<int>(object.kind));
    triples.Short(layout.kind, static_cast<int>(object.kind));
    triples.Text(NAME, object.name);
    triples.Text(DESCRIPTION, object.description);
    // An object without a short name shows its description instead.
    triples.Text(SHORT_NAME, shortName.empty() ? object.description : shortName);
    triples.Text(layout.database, object.database->clientName);
    // The distance from the start of the table plus one is the code: DECIMAL stands third and
    // gives 3.
    triples.Short(layout.dataType, std::ranges::find(DATA_TYPE_CODES, object.dataType->name) - DATA_TYPE_CODES + 1);
    if (object.kind == Kind::Dimension)
        AddDimensionFacts(triples, static_cast<const Dimension&>(object));
    else
        AddMeasureFacts(triples, object);
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // list would be copied.
    return std::move(triples.items);
}
} // namespace server
