/*
 * Orders, finds and regroups the tabs by searching the list from one end, with tabs told apart by
 * address and not by id. Moves between rows and rotations splice nodes instead of copying them, so
 * pointers such as the selection survive them; only Extract ends a tab's address.
 */
#include "tabctl/tab_list.h"

#include <algorithm>
#include <optional>

namespace
{
template <class Iterator, class Predicate>
CTabInfo* FirstOrNull(Iterator first, Iterator last, Predicate matches)
{
    const Iterator found = std::find_if(first, last, matches);
    return found == last ? nullptr : &*found;
}
} // namespace

// Counts changes of row number, which works because a row is never split: 2, 2, 3, 1 gives 3. The
// empty optional makes the first tab count.
int TabList::Rows() const
{
    int rows = 0;
    std::optional<WORD> current;
    for (const CTabInfo& tab : m_tabs)
    {
        if (tab.row != current)
            ++rows;
        current = tab.row;
    }
    return rows;
}

// Only addresses are compared, so a pointer to a deleted tab may be asked about, and null gives
// false.
bool TabList::Holds(const CTabInfo* tab) const
{
    return std::ranges::any_of(m_tabs, [tab](const CTabInfo& each) { return &each == tab; });
}

CTabInfo* TabList::Find(WORD id)
{
    return FirstOrNull(begin(), end(), [id](const CTabInfo& tab) { return tab.id == id; });
}

CTabInfo* TabList::At(POINT point)
{
    return FirstOrNull(begin(), end(), [point](const CTabInfo& tab) { return PtInRect(&tab.rect, point); });
}

WORD TabList::FreeId()
{
    // With ids 1, 2 and 4 the search starts at 4 and gives 5. Past 65535 it wraps, and 0 is
    // skipped.
    auto id = static_cast<WORD>(Count() + 1);
    while (id == 0 || Find(id))
        ++id;
    return id;
}

CTabInfo* TabList::EnabledNeighbour(const CTabInfo& tab, Direction direction)
{
    const auto isEnabled = [](const CTabInfo& each) { return each.enabled; };
    const Position position = PositionOf(tab);
    if (direction == Direction::Forwards)
        return FirstOrNull(std::next(position), end(), isEnabled);
    // A reverse iterator refers to the element before its base, so the tab itself is left out.
    return FirstOrNull(std::make_reverse_iterator(position), m_tabs.rend(), isEnabled);
}

CTabInfo* TabList::Step(const CTabInfo& tab, Direction direction)
{
    if (CTabInfo* neighbour = EnabledNeighbour(tab, direction))
        return neighbour;
    CTabInfo& otherEnd = direction == Direction::Forwards ? m_tabs.front() : m_tabs.back();
    return otherEnd.enabled ? &otherEnd : nullptr;
}

CTabInfo& TabList::Insert(CTabInfo tab)
{
    const Position place = PlaceInRow(tab.row);
    return *m_tabs.insert(place, std::move(tab));
}

CTabInfo TabList::Extract(CTabInfo& tab)
{
    const Position position = PositionOf(tab);
    CTabInfo extracted = std::move(tab);
    m_tabs.erase(position);
    return extracted;
}

void TabList::MoveToRow(CTabInfo& tab, WORD row)
{
    if (tab.row == row)
        return;
    std::list<CTabInfo> moving;
    // The tab leaves the list first, or PlaceInRow could find the tab itself.
    moving.splice(moving.end(), m_tabs, PositionOf(tab));
    tab.row = row;
    m_tabs.splice(PlaceInRow(row), moving);
}

// Rows 1, 1, 2, 3 rotated to 2 become 2, 3, 1, 1. An unknown row changes nothing.
void TabList::RotateToRow(WORD row)
{
    const Position first = std::ranges::find(m_tabs, row, &CTabInfo::row);
    if (first != end())
        m_tabs.splice(end(), m_tabs, begin(), first);
}

TabList::Position TabList::PositionOf(const CTabInfo& tab)
{
    return std::ranges::find_if(m_tabs, [&tab](const CTabInfo& each) { return &each == &tab; });
}

// A rotated list is not sorted by row, so a row that exists has to be looked for.
TabList::Position TabList::PlaceInRow(WORD row)
{
    const auto last = std::ranges::find(m_tabs.rbegin(), m_tabs.rend(), row, &CTabInfo::row);
    if (last != m_tabs.rend())
        return last.base();
    // The first higher row number is the start of a run, so a new row splits none.
    return std::ranges::find_if(m_tabs, [row](const CTabInfo& tab) { return tab.row > row; });
}
