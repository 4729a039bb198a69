// A dimension's hierarchies, levels, labels and relations. A list is one text with a line for each field of each entry.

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

// Answers three lines for each hierarchy: its name, its label and its number.
void ListHierarchies(Call& call)
{
    const std::vector<Hierarchy>& hierarchies = call.DimensionAt(0).hierarchies;
    const auto linesOf = [&](const Hierarchy& hierarchy) {
        // The number is the element's place in the vector, taken from its address, so the first
        // hierarchy gets 1. This holds only while the lambda receives the stored element itself; a
        // copy would have an unrelated address.
        const std::string number = std::to_string(&hierarchy - hierarchies.data() + 1);
        return hierarchy.name + '\n' + LabelLine(hierarchy.label) + '\n' + number;
    };
    call.Answer(Tag::Hierarchies, {Item(JoinLines(hierarchies, linesOf))});
}

void ListLevels(Call& call)
{
    const Hierarchy& hierarchy = RequireHierarchy(call.DimensionAt(0), call.Text(1));
    const auto linesOf = [](const auto& level) { return level.name + '\n' + LabelLine(level.label); };
    call.Answer(Tag::Levels, {Item(JoinLines(hierarchy.levels, linesOf))});
}

// (dimension, hierarchy, members, ...)
void TellLevelNumbers(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const Hierarchy& hierarchy = RequireHierarchy(dimension, call.Text(1));
    Items levels;
    // The answer holds one number for each member that MembersNamed yields, in that order, so the
    // client can match numbers to members by place.
    for (const int member : dimension.MembersNamed(call.Text(2)))
        levels.push_back(Item(hierarchy.LevelOf(member)));
    call.Answer(Tag::LevelNumbers, levels);
}

// (dimension, kind of label, member or '', its number)
void TellLabel(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const std::string name = call.Text(2);
    // The name decides when it is given, and argument 3 is then not read, so it may be left out.
    // With an empty name the number is required.
    const int member = name.empty() ? dimension.MemberNumbered(call.Number(3)) : dimension.RequireMember(name);
    call.Answer(Tag::Labels, {Item(dimension.members[member].Label(call.Number(1)))});
}

void ListRelatedDimensions(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    std::vector<const Variable*> relations;
    for (const auto& object : dimension.database->objects)
    {
        // A relation counts only for its first dimension: one over A and B is listed for A but not
        // for B. The kind is tested first, so front() is called on relations alone.
        if (object->kind == Kind::Relation && object->dimensions.front() == &dimension)
            relations.push_back(static_cast<const Variable*>(object.get()));
    }
    // Three lines for each relation. The label belongs to the related dimension, not to the
    // relation.
    const auto linesOf = [](const Variable* relation) {
        return relation->related->name + '\n' + relation->name + '\n' + LabelLine(relation->related->description);
    };
    call.Answer(Tag::RelatedDimensions, {Item(JoinLines(relations, linesOf))});
}

void CountMembers(Call& call)
{
    // Counts the dimension's members whatever its current status selects.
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
