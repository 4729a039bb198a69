#include "standins/server/engine/status.h"

#include <optional>
#include <unordered_set>

namespace server
{
std::optional<Change> ChangeNamed(std::string_view name)
{
    static constexpr struct
    {
        std::string_view name;
        Change change;
    } CHANGES[] = {
        {"TO", Change::Select}, {"SELECT", Change::Select}, {"ADD", Change::Add},
        {"KEEP", Change::Keep}, {"REMOVE", Change::Remove},
    };
    const auto* const found = FindNamed(CHANGES, name);
    return found ? std::optional(found->change) : std::nullopt;
}

void Apply(MemberList& list, Change change, const MemberList& members, size_t place)
{
    if (change == Change::Keep || change == Change::Remove)
    {
        const std::unordered_set<int> named(members.begin(), members.end());
        std::erase_if(list, [&](int member) { return named.contains(member) == (change == Change::Remove); });
        return;
    }
    if (change == Change::Select)
        list.clear();
    std::unordered_set<int> present(list.begin(), list.end());
    MemberList fresh;
    std::ranges::copy_if(members, std::back_inserter(fresh), [&](int member) { return present.insert(member).second; });
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(place, list.size())), fresh.begin(), fresh.end());
}

void SortMembers(MemberList& list, const std::vector<SortKey>& keys)
{
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    {
        std::unordered_map<int, Value> values;
        for (const int member : list)
            values.emplace(member, key->valueOf(member));
        std::ranges::stable_sort(list, [&](int first, int second) {
            const Value& left = values.at(first);
            const Value& right = values.at(second);
            const bool reversed = key->descending && left.present && right.present;
            return std::is_lt(reversed ? Compare(right, left) : Compare(left, right));
        });
    }
}

bool IsDescending(std::string_view direction)
{
    if (!SameName(direction, "A") && !SameName(direction, "D"))
        throw ServerError(std::string(direction) + " is not a sort direction.");
    return SameName(direction, "D");
}
} // namespace server
