/*
 * Keeps the cube in memory and answers questions about it by member number. A dimension turns
 * names into numbers, which are positions in its member list; hierarchies, statuses and relation
 * cells refer to members by these numbers. A variable takes a cell's value from a function, a list
 * of numbers or a map of texts. A database owns its objects, and new ones enter through Adopt,
 * which refuses a taken name.
 */
#include "standins/server/engine/model.h"

#include <cmath>
#include <numeric>

namespace server
{
int Hierarchy::ParentOf(int member) const
{
    const auto found = parents.find(member);
    return found == parents.end() ? NO_MEMBER : found->second;
}

// A leaf and a member that does not belong both give the empty list; only an entry in children
// tells them apart.
const MemberList& Hierarchy::ChildrenOf(int member) const
{
    static const MemberList none;
    const auto found = children.find(member);
    return found == children.end() ? none : found->second;
}

int Hierarchy::LevelOf(int member) const
{
    // Climbs from the member to its top, counting each one that belongs. A top gives 1 and its
    // child 2; the step past a top yields NO_MEMBER, which has no entry and ends the loop.
    int level = 0;
    for (; children.contains(member); member = ParentOf(member))
        ++level;
    return level;
}

MemberList Hierarchy::Tops() const
{
    MemberList tops;
    for (const auto& [member, below] : children)
    {
        if (!parents.contains(member))
            tops.push_back(member);
    }
    return tops;
}

MemberList Hierarchy::Walk(const MemberList& from, int depth) const
{
    MemberList walked;
    for (const int member : from)
    {
        // Depth falls by one with each generation. With 0 over 1 and 2, and 1 over 3, a walk from
        // 0 gives 0, 1, 2 at depth 1 and 0, 1, 3, 2 at depth 2.
        walked.push_back(member);
        if (depth > 0)
            std::ranges::copy(Walk(ChildrenOf(member), depth - 1), std::back_inserter(walked));
    }
    return walked;
}

std::string Properties::Get(std::string_view name) const
{
    const auto found = find(name);
    return found == end() ? "" : found->second;
}

std::string_view Object::KindName() const
{
    switch (kind)
    {
    case Kind::Dimension:
        return "DIMENSION";
    case Kind::Formula:
        return "FORMULA";
    case Kind::Relation:
        return "RELATION";
    default:
        return "VARIABLE";
    }
}

size_t Object::CellCount() const
{
    constexpr double MAX_CELLS = 1e8;
    // Multiplied as a double so that a huge product reaches the check instead of wrapping round.
    // Without dimensions the count stays 1, and an empty dimension makes it 0.
    double count = 1;
    for (const Dimension* dimension : dimensions)
        count *= static_cast<double>(dimension->members.size());
    if (count > MAX_CELLS)
        throw ServerError(name + " has too many cells.");
    return static_cast<size_t>(count);
}

Dimension::Dimension()
{
    kind = Kind::Dimension;
    dimensions = {this};
}

void Dimension::AddMember(Member member)
{
    const int number = static_cast<int>(members.size());
    // The name must come through Lines unchanged, as MembersNamed splits its input the same way.
    // The emplace runs last, so a refused name leaves the dimension as it was.
    if (Lines(member.name) != std::vector{member.name} || !m_numbers.emplace(Upper(member.name), number).second)
        throw ServerError("'" + member.name + "' cannot be a new value of " + name + '.');
    members.push_back(std::move(member));
    status.push_back(number);
}

void Dimension::ClearMembers()
{
    members.clear();
    m_numbers.clear();
    status.clear();
    pushed.clear();
}

int Dimension::FindMember(std::string_view memberName) const
{
    const auto found = m_numbers.find(Upper(memberName));
    return found == m_numbers.end() ? NO_MEMBER : found->second;
}

int Dimension::RequireMember(std::string_view memberName) const
{
    const int member = FindMember(memberName);
    if (member == NO_MEMBER)
        throw ServerError("'" + std::string(memberName) + "' is not a value of " + name + '.');
    return member;
}

int Dimension::MemberNumbered(double number) const
{
    if (number < 1 || number > static_cast<double>(members.size()))
        throw ServerError(name + " has no value number " + ToText(Value::Decimal(number)) + '.');
    // The fraction is cut off: with three members, 1 gives 0 and 2.7 gives 1, while 0.5 and 3.5
    // were refused above.
    return static_cast<int>(number) - 1;
}

MemberList Dimension::MembersNamed(std::string_view lines) const
{
    MemberList named;
    for (const std::string& line : Lines(lines))
        named.push_back(RequireMember(line));
    return named;
}

MemberList Dimension::All() const
{
    MemberList all(members.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

std::string Dimension::AttributeName(Attribute attribute) const
{
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? "" : found->second;
}

Value Dimension::AttributeOf(Attribute attribute, int member) const
{
    enum DrillState
    {
        LEAF,
        COLLAPSED,
        EXPANDED,
    };

    if (attribute == Attribute::LongLabel)
        return Value::Text(members[member].longLabel);
    if (attribute == Attribute::ShortLabel)
        return Value::Text(members[member].shortLabel);
    // A top, at level 1, has depth 0; max gives a member outside the hierarchy 0 as well, instead
    // of -1.
    if (attribute == Attribute::Depth)
        return Value::Integer(hierarchies.empty() ? 0 : std::max(hierarchies.front().LevelOf(member) - 1, 0));

    // The server is not told which hierarchy is shown, so it takes the first in which the member has children.
    const auto hierarchy =
        std::ranges::find_if(hierarchies, [&](const Hierarchy& each) { return !each.ChildrenOf(member).empty(); });
    if (hierarchy == hierarchies.end())
        return Value::Integer(LEAF);
    // One direct child in the status is enough for EXPANDED; deeper descendants do not count.
    const auto isChild = [&](int shown) { return hierarchy->ParentOf(shown) == member; };
    return Value::Integer(std::ranges::any_of(status, isChild) ? EXPANDED : COLLAPSED);
}

Value Variable::Get(size_t cell) const
{
    if (computed)
        return computed(static_cast<int>(cell));
    // The list is empty until the first number is written, so the size is checked before the cell
    // is read. For a relation the number is a member's, and the answer is that member's name.
    if (cell < m_numbers.size() && !std::isnan(m_numbers[cell]))
        return related ? Value::Text(related->members[RelatedMember(cell)].name)
                       : Value::Number(dataType->type, m_numbers[cell]);
    if (const auto text = m_texts.find(cell); text != m_texts.end())
        return {dataType->type, true, 0, text->second};
    return Value::Missing(dataType->type);
}

void Variable::Set(size_t cell, const Value& value)
{
    if (computed)
        throw ServerError(name + " cannot be written.");
    Value stored = Convert(value, dataType->type);
    // A relation takes a member's name but keeps its number, so from here it follows the numeric
    // path. An unknown name throws before any cell changes.
    if (related)
        stored = stored.present ? Value::Integer(related->RequireMember(stored.text)) : Value::Missing(Type::Integer);

    if (!stored.IsText())
    {
        if (m_numbers.empty())
            m_numbers.resize(CellCount(), NAN);
        m_numbers[cell] = stored.present ? stored.number : NAN;
    }
    else if (stored.present)
    {
        m_texts[cell] = std::move(stored.text);
    }
    else
    {
        m_texts.erase(cell);
    }
}

int Variable::RelatedMember(size_t cell) const
{
    return cell < m_numbers.size() && !std::isnan(m_numbers[cell]) ? static_cast<int>(m_numbers[cell]) : NO_MEMBER;
}

Object* Database::Find(std::string_view objectName) const
{
    const auto found =
        std::ranges::find_if(objects, [&](const auto& object) { return SameName(object->name, objectName); });
    return found == objects.end() ? nullptr : found->get();
}

Object& Database::Adopt(std::unique_ptr<Object> object)
{
    if (Find(object->name))
        throw ServerError(object->name + " already exists.");
    object->database = this;
    // The list holds pointers, so the reference stays valid as the list grows, until Remove
    // destroys the object.
    return *objects.emplace_back(std::move(object));
}

void Database::Remove(const Object& object)
{
    std::erase_if(objects, [address = &object](const auto& owned) { return owned.get() == address; });
}

Variable& Database::AddComputed(std::string objectName, std::string_view type, Dimension& dimension,
                                std::function<Value(int)> computed)
{
    Variable& variable = Add<Variable>(std::move(objectName), "");
    variable.dataType = &DataTypeNamed(type);
    variable.dimensions = {&dimension};
    // Makes IsUserData false, which keeps the variable from counting as a measure.
    variable.properties["USERDATA"] = "NO";
    variable.computed = std::move(computed);
    return variable;
}

Dimension& AsDimension(Object* object, std::string_view name)
{
    if (!object || object->kind != Kind::Dimension)
        throw ServerError(std::string(name) + " is not a dimension.");
    // The cast itself checks nothing and relies on kind, which the Dimension constructor sets.
    return static_cast<Dimension&>(*object);
}
} // namespace server
