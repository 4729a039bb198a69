/*
 * Works out the member at which each dimension stands, and from these the cell of an object.
 * ForEach runs a visitor over the combinations of the dimensions' statuses, on a copy that keeps
 * the entries already held.
 */
#include "standins/server/engine/expression.h"

namespace server
{
int Position::MemberOf(const Dimension& dimension) const
{
    // Newest first, so a later entry overrides an earlier one.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
    {
        const Dimension& bound = *entry->dimension;
        if (&bound == &dimension)
            return entry->member;
        // Numbers may differ between databases, so the member is matched by name.
        if (bound.database != dimension.database && SameName(bound.name, dimension.name))
            return dimension.FindMember(bound.members[entry->member].name);
    }
    return dimension.status.empty() ? NO_MEMBER : dimension.status.front();
}

std::optional<size_t> Position::CellOf(const Object& object) const
{
    size_t cell = 0;
    size_t stride = 1;
    for (const Dimension* dimension : object.dimensions)
    {
        const int member = MemberOf(*dimension);
        if (member == NO_MEMBER)
            return {};
        // With dimensions of 3 and 4 members, members 2 and 1 give 2 + 3 * 1 = 5.
        cell += stride * member;
        stride *= dimension->members.size();
    }
    return cell;
}

void Position::ForEach(const std::vector<Dimension*>& dimensions,
                       const std::function<void(const Position&)>& visit) const
{
    Position position = *this;
    for (const Dimension* dimension : dimensions)
    {
        // One empty status leaves no combinations, and would make the remainder below divide by
        // zero.
        if (dimension->status.empty())
            return;
        position.Add(*dimension, dimension->status.front());
    }

    std::vector<size_t> places(dimensions.size());
    const auto advance = [&] {
        for (size_t index = 0; index < dimensions.size(); ++index)
        {
            const MemberList& status = dimensions[index]->status;
            places[index] = (places[index] + 1) % status.size();
            position.m_entries[m_entries.size() + index].member = status[places[index]];
            if (places[index] != 0)
                return true;
        }
        return false;
    };
    // Without dimensions the visitor still runs once.
    do
        visit(position);
    while (advance());
}
} // namespace server
