// VN_SLLIMIT(dimension, step, ...), the steps of which selection scripts are made, and what the cube puts round them.

#include "standins/server/engine/programs/hierarchies.h"
#include "standins/server/engine/programs/programs.h"
#include "standins/server/engine/status.h"

namespace server
{
namespace
{
// Turns an unknown name into an error, so that callers can use the change without a test.
Change RequireChange(const std::string& name)
{
    const std::optional<Change> change = ChangeNamed(name);
    if (!change)
        throw ServerError(name + " is not a way to change a selection.");
    return *change;
}

// The relatives of a member, without itself. A negative depth goes up.
MemberList Relatives(const Hierarchy& hierarchy, int member, int depth, bool farthestOnly)
{
    MemberList relatives;
    if (depth < 0)
    {
        // Climbs one parent for each step of depth: -2 adds the parent, then the grandparent, and
        // stops at 0. Each is put in front, so the topmost ends up first.
        for (int above = hierarchy.ParentOf(member); above != NO_MEMBER && depth++ < 0;
             above = hierarchy.ParentOf(above))
            relatives.insert(relatives.begin(), above);
        // The front is the farthest ancestor reached, even if the hierarchy ended before the full
        // depth.
        if (farthestOnly && !relatives.empty())
            relatives.resize(1);
        return relatives;
    }
    relatives = hierarchy.Walk({member}, depth);
    // Walk begins with the member itself, which is not its own relative.
    relatives.erase(relatives.begin());
    const int level = hierarchy.LevelOf(member);
    // Keeps the relatives at the full depth and those on the way that have no children. With depth
    // 2, a childless child stays, while a child with children gives way to them.
    std::erase_if(relatives, [&](int relative) {
        return farthestOnly && hierarchy.LevelOf(relative) - level < depth && !hierarchy.ChildrenOf(relative).empty();
    });
    return relatives;
}

// (hierarchy, members, depth, change, reach, whether the members themselves are included)
void Drill(Call& call, Dimension& dimension)
{
    // These are the numbers that the reach argument carries. A number other than 2 and 3 is
    // treated like FARTHEST.
    enum Reach
    {
        FARTHEST = 1,
        ALL_ON_THE_WAY = 2,
        ITSELF = 3,
    };

    const Hierarchy& hierarchy = RequireHierarchy(dimension, call.Text(2));
    const Change change = RequireChange(call.Text(5));
    const int reach = call.Number(6);
    MemberList affected;
    for (const int member : dimension.MembersNamed(call.Text(3)))
    {
        MemberList set;
        // For ITSELF neither the depth nor the last argument is read. In the other cases the
        // member is put in front of its relatives if the last argument says so.
        if (reach != ITSELF)
            set = Relatives(hierarchy, member, call.Number(4), reach != ALL_ON_THE_WAY);
        if (reach == ITSELF || call.Flag(7))
            set.insert(set.begin(), member);
        // A member at index 2 gives 3. The place is sought anew for each member, since the
        // additions for earlier ones have shifted the status.
        const size_t place = std::ranges::find(dimension.status, member) - dimension.status.begin() + 1;
        if (change == Change::Add)
            Apply(dimension.status, change, set, place);
        affected.insert(affected.end(), set.begin(), set.end());
    }
    // Changes other than Add take effect only here, for all members together. Applied one by one,
    // a selection for the second member would replace that for the first.
    Apply(dimension.status, change, affected);
}

void SelectNamed(Call& call, Dimension& dimension)
{
    Apply(dimension.status, Change::Select, dimension.MembersNamed(call.Text(2)));
}

void AddNamed(Call& call, Dimension& dimension)
{
    Apply(dimension.status, Change::Add, dimension.MembersNamed(call.Text(2)));
}

void SelectTops(Call& call, Dimension& dimension)
{
    // Without a hierarchy, or with one that has no children, this selects all members.
    dimension.status = TopMembers(dimension, OptionalHierarchy(dimension, call.Text(2)));
}

void SelectEverything(Call& call, Dimension& dimension)
{
    Apply(dimension.status, RequireChange(call.Text(2)),
          AllMembers(dimension, OptionalHierarchy(dimension, call.Text(3))));
}

void AddAncestors(Call& call, Dimension& dimension)
{
    const Hierarchy* const hierarchy = OptionalHierarchy(dimension, call.Text(2));
    // An empty context means the current status; otherwise the status saved under that name is the
    // starting point.
    const std::string context = call.OptionalText(3);
    MemberList members;
    for (const int member : context.empty() ? dimension.status : call.session.SavedStatus(context, dimension))
    {
        // The lowest depth climbs to the top of the hierarchy. The ancestors come topmost first
        // and the member follows them, so parents precede children. The result is gathered apart,
        // because the loop may be walking the status itself.
        if (hierarchy)
            std::ranges::copy(Relatives(*hierarchy, member, INT32_MIN, false), std::back_inserter(members));
        members.push_back(member);
    }
    Apply(dimension.status, Change::Select, members);
}

// Parents stay before their children; the key orders siblings.
void SortWithin(const Hierarchy& hierarchy, Dimension& dimension, const SortKey& key)
{
    // Only a copy is sorted, so the dimension's own hierarchy keeps its order. The tops are no
    // one's children and need a sort of their own.
    Hierarchy sorted = hierarchy;
    for (auto& [parent, children] : sorted.children)
        SortMembers(children, {key});
    MemberList tops = sorted.Tops();
    SortMembers(tops, {key});

    MemberList members = sorted.Walk(tops);
    // The walk covers the whole hierarchy, so it is cut down to the status, and selected members
    // outside the hierarchy are then added. A walk of A, B, C and a status of C, X, A give A, C,
    // X.
    Apply(members, Change::Keep, dimension.status);
    Apply(members, Change::Add, dimension.status);
    dimension.status = members;
}

Value LabelFor(const Dimension& dimension, int member, const std::string& kind)
{
    if (kind == "DIMVALUES")
        return Value::Text(dimension.members[member].name);
    if (kind != "LONG" && kind != "SHORT")
        throw ServerError(kind + " is not a kind of label.");
    return dimension.AttributeOf(kind == "LONG" ? Attribute::LongLabel : Attribute::ShortLabel, member);
}

// (order, direction, the kind of label or the hierarchy). Time runs in stored order.
void Sort(Call& call, Dimension& dimension)
{
    const std::string order = Upper(call.Text(2));
    const std::string detail = Upper(call.OptionalText(4));
    // The key begins as the member's own number, which is the stored order. ORIGINAL, HIERARCHY
    // and TIME leave it so.
    SortKey key{Value::Integer, IsDescending(call.Text(3))};
    // For NAME the last argument is a kind of label, so it must not be looked up as a hierarchy.
    const Hierarchy* const hierarchy = order == "NAME" ? nullptr : OptionalHierarchy(dimension, detail);
    if (order == "NAME")
        key.valueOf = [&](int member) { return LabelFor(dimension, member, detail); };
    else if (order == "LEVEL")
        key.valueOf = [&](int member) { return Value::Integer(hierarchy ? hierarchy->LevelOf(member) : 0); };
    else if (order != "ORIGINAL" && order != "HIERARCHY" && order != "TIME")
        throw ServerError(order + " is not a sort order.");

    // LEVEL sorts the status as one flat list even with a hierarchy, which only supplies the
    // levels; without one all levels are 0 and the key tells no members apart.
    if (hierarchy && order != "LEVEL")
        SortWithin(*hierarchy, dimension, key);
    else
        SortMembers(dimension.status, {key});
}

// (direction, measure, its other dimensions, a member of each, a hierarchy if there is one)
void SortByValues(Call& call, Dimension& dimension)
{
    // The expression is parsed once and then evaluated for each member that is sorted.
    const Term measure = ParseExpression(call.session, call.Text(3), dimension.database);
    const std::vector<std::string> others = Lines(call.OptionalText(4));
    const std::vector<std::string> members = Lines(others.empty() ? "" : call.Text(5));
    // Dimensions and members are paired by line, so both lists must be equally long. Without other
    // dimensions argument 5 is not read.
    if (others.size() != members.size())
        throw ServerError("SORTVALS needs one value for each dimension.");
    Position fixed;
    for (size_t index = 0; index < others.size(); ++index)
    {
        const Dimension& other = call.catalog.RequireDimension(others[index]);
        fixed.Add(other, other.RequireMember(members[index]));
    }

    const auto valueOf = [&](int member) {
        // Each evaluation starts from a copy of the fixed position, so members compared earlier
        // leave no trace in it.
        Position position = fixed;
        position.Add(dimension, member);
        return measure.evaluate(position);
    };
    const SortKey key{valueOf, IsDescending(call.Text(2))};
    if (const Hierarchy* const hierarchy = OptionalHierarchy(dimension, call.OptionalText(6)))
        SortWithin(*hierarchy, dimension, key);
    else
        SortMembers(dimension.status, {key});
}

void RunStep(Call& call)
{
    // Each step reads its own arguments from number 2 on, since 0 is the dimension and 1 the
    // step's name. SELECT and CUBE do the same.
    static constexpr struct
    {
        std::string_view name;
        void (*run)(Call&, Dimension&);
    } STEPS[] = {
        {"SELECT", SelectNamed},        {"CUBE", SelectNamed}, {"ADD", AddNamed},
        {"VIEWDRILL", Drill},           {"ROOT", SelectTops},  {"ALL", SelectEverything},
        {"ADDANCESTORS", AddAncestors}, {"SORT", Sort},        {"SORTVALS", SortByValues},
    };
    RequireNamed(STEPS, call.Text(1), "a selection step").run(call, call.DimensionAt(0));
}

// The universe, the second argument, is stale after a measure has been added, and so restricts nothing.
void RestoreSelection(Call& call)
{
    // An empty name leaves the present statuses as they are.
    if (!call.Text(0).empty())
        call.session.ApplyContext(call.Text(0));
}

void SaveSelection(Call& call)
{
    const Dimension& dimension = call.DimensionAt(1);
    // The old context is dropped first, so that afterwards it holds the status of this dimension
    // alone. Contexts are keyed by upper case, so each access here must convert the name.
    call.session.contexts.erase(Upper(call.Text(0)));
    call.session.SaveStatus(call.Text(0), dimension, dimension.status);
}

void SelectUniverse(Call& call)
{
    Dimension& dimension = call.DimensionAt(0);
    // Without a second argument the universe is the whole dimension.
    Apply(dimension.status, Change::Select, call.Count() > 1 ? dimension.MembersNamed(call.Text(1)) : dimension.All());
}

void DropContexts(Call& call)
{
    for (size_t index = 0; index < call.Count(); ++index)
        call.session.contexts.erase(Upper(call.Text(index)));
}

void CopyContexts(Call& call)
{
    auto& contexts = call.session.contexts;
    // The arguments come in pairs of source and target. An unknown source or an empty target is
    // skipped, and an existing target is overwritten.
    for (size_t index = 0; index < call.Count(); index += 2)
    {
        const auto source = contexts.find(Upper(call.Text(index)));
        if (source != contexts.end() && !call.Text(index + 1).empty())
            contexts[Upper(call.Text(index + 1))] = source->second;
    }
}

constexpr Program PROGRAMS[] = {
    {"VN_SLLIMIT", RunStep},           {"VN_SLLIMIT.PRE", RestoreSelection}, {"VN_SLLIMIT.POST", SaveSelection},
    {"VN_SETDEFUNIV", SelectUniverse}, {"VN_EDGENODEDEST", DropContexts},    {"VN_EDGENODECOPY", CopyContexts},
};
} // namespace

std::span<const Program> SelectionScriptPrograms()
{
    return PROGRAMS;
}
} // namespace server
