#include "sheet/render/layout_change.h"

std::vector<int> ReshapePlaces(const ReshapeGeometry& g, bool grow)
{
    std::vector<int> places;
    for (int k = g.repeats; k >= 1; --k)
    {
        const int block = (k - 1) * g.span * g.oldCount + g.first;
        // A member's children go right after its own span, in every repeat of the members.
        if (g.drilledMember || g.repeats == 1)
            places.push_back(block + g.member * g.span + (grow ? g.span - 1 : g.span));
        else
            places.push_back(block + g.span * g.oldCount - (grow ? 1 : g.count));
    }
    return places;
}
