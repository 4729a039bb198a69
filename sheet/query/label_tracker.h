// A data row or column known by its labels rather than its position: the dimensions of an edge with the member of
// each. A query keeps one for every row or column the user deleted, and deletes again what matches after a render.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class CLabelTracker
{
public:
    CLabelTracker() = default;
    CLabelTracker(std::vector<std::string> names, std::vector<std::string> members)
        : dimensionNames(std::move(names)), memberNames(std::move(members))
    {
    }

    // Every dimension of this record occurs in `other`, with the same member there.
    bool MatchesLabels(const CLabelTracker& other) const
    {
        for (size_t i = 0; i < dimensionNames.size(); ++i)
        {
            const auto found = std::ranges::find(other.dimensionNames, dimensionNames[i]);
            if (found == other.dimensionNames.end())
                return false;
            const size_t at = found - other.dimensionNames.begin();
            if (at >= other.memberNames.size() || i >= memberNames.size() || other.memberNames[at] != memberNames[i])
                return false;
        }
        return true;
    }

    bool MatchesAnyLabels(const std::vector<CLabelTracker>& list) const
    {
        return std::ranges::any_of(list, [this](const CLabelTracker& other) { return MatchesLabels(other); });
    }

    // Parallel lists.
    std::vector<std::string> dimensionNames;
    std::vector<std::string> memberNames;
};
