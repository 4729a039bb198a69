// A dimension's hierarchies, levels, labels and relations. A list is one text with a line for each entry.

#include "standins/server/engine/programs/hierarchies.h"
#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
// Clients skip empty lines, so one blank stands for no label.
std::string LabelLine(const std::string& label)
{
    return label.empty() ? " " : label;
}

template <class Range>
Items NamesAndLabels(const Range& range)
{
    return {Item(JoinLines(range, [](const auto& entry) { return entry.name; })),
            Item(JoinLines(range, [](const auto& entry) { return LabelLine(entry.label); }))};
}

void ListHierarchies(Call& call)
{
    const std::vector<Hierarchy>& hierarchies = call.DimensionAt(0).hierarchies;
    Items lists = NamesAndLabels(hierarchies);
    lists.push_back(Item(JoinLines(
        hierarchies, [&](const Hierarchy& hierarchy) { return std::to_string(&hierarchy - hierarchies.data() + 1); })));
    call.Answer(Tag::Hierarchies, lists);
}

void ListLevels(Call& call)
{
    call.Answer(Tag::Levels, NamesAndLabels(RequireHierarchy(call.DimensionAt(0), call.Text(1)).levels));
}

// (dimension, hierarchy, members, ...)
void TellLevelNumbers(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const Hierarchy& hierarchy = RequireHierarchy(dimension, call.Text(1));
    Items levels;
    for (const int member : dimension.MembersNamed(call.Text(2)))
        levels.push_back(Item(hierarchy.LevelOf(member)));
    call.Answer(Tag::LevelNumbers, levels);
}

// (dimension, kind of label, member or '', its number)
void TellLabel(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const std::string name = call.Text(2);
    const int member = name.empty() ? dimension.MemberNumbered(call.Number(3)) : dimension.RequireMember(name);
    call.Answer(Tag::Labels, {Item(dimension.members[member].Label(call.Number(1)))});
}

void ListRelatedDimensions(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    std::vector<const Variable*> relations;
    for (const auto& object : dimension.database->objects)
    {
        if (object->kind == Kind::Relation && object->dimensions.front() == &dimension)
            relations.push_back(static_cast<const Variable*>(object.get()));
    }
    const auto nameOf = [](const Variable* relation) { return relation->related->name; };
    const auto labelOf = [](const Variable* relation) { return LabelLine(relation->related->description); };
    call.Answer(Tag::RelatedDimensions, {Item(JoinLines(relations, nameOf)), Item(JoinLines(relations, &Object::name)),
                                         Item(JoinLines(relations, labelOf))});
}

void CountMembers(Call& call)
{
    call.Answer(Tag::MemberCount, {Item(call.DimensionAt(0).members.size())});
}

constexpr Program PROGRAMS[] = {
    {"VN_DIMGETHIERS", ListHierarchies, Failure::Tagged},         {"VN_DIMGETLEVELS", ListLevels, Failure::Tagged},
    {"VN_HRGETLEVELS", TellLevelNumbers, Failure::Tagged},        {"VN_DIMGETVALLBL", TellLabel, Failure::Tagged},
    {"VN_DIMGETRELDIMS", ListRelatedDimensions, Failure::Tagged}, {"VN_DIMGETVALCNT", CountMembers, Failure::Tagged},
};
} // namespace

std::span<const Program> DimensionPrograms()
{
    return PROGRAMS;
}
} // namespace server
