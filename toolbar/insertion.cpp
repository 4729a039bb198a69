#include "toolbar/insertion.h"

#include <algorithm>

namespace bars
{
namespace
{
struct Neighbour
{
    size_t index;
    WORD group;
    LONG edge; // the one that faces the point
};

using MaybeNeighbour = std::optional<Neighbour>;

WORD GroupInTheMiddle(const MaybeNeighbour& left, const MaybeNeighbour& right, bool leftHalf)
{
    if (!right)
        return !left || (left->group & TBGROUP_START) ? TBGROUP_CENTER : TBGROUP_END;
    if (!left)
        return right->group & TBGROUP_END ? TBGROUP_CENTER : TBGROUP_START;
    if ((left->group & TBGROUP_START) && (right->group & TBGROUP_END))
        return TBGROUP_CENTER;
    return leftHalf ? left->group : right->group;
}

WORD GroupBetween(const MaybeNeighbour& left, const MaybeNeighbour& right, const RECT& client, LONG x)
{
    const LONG from = left ? left->edge : client.left;
    const LONG to = right ? right->edge : client.right;
    const LONG third = (to - from) / 3;
    if (x < from + third)
        return left ? left->group : TBGROUP_START;
    if (x > to - third)
        return right ? right->group : TBGROUP_END;
    return GroupInTheMiddle(left, right, x < (from + to) / 2);
}

// A control that is no neighbour, such as a hidden one, must not end up on the wrong side of the new one's group.
size_t WithinGroup(const ControlList& controls, size_t index, WORD group)
{
    while (index < controls.size() && controls[index]->group < group)
        ++index;
    while (index > 0 && controls[index - 1]->group > group)
        --index;
    return index;
}

bool InSameRow(const RECT& one, const RECT& other)
{
    const LONG middle = (one.top + one.bottom) / 2;
    return middle >= other.top && middle < other.bottom;
}

void Push(std::span<const ControlPtr> controls, const BarShape& shape, const RECT& dropped, bool onControl)
{
    const bool vertical = shape.IsVertical();
    const LONG quarter = (vertical ? shape.button.cy : shape.button.cx) / 4;
    LONG edge = dropped.right + shape.spacing;
    std::optional<LONG> amount;
    for (const ControlPtr& control : controls)
    {
        RECT row = Turned(control->rect, vertical);
        if (shape.GivesUpPlace(*control) || !InSameRow(dropped, row))
            continue;
        if (row.left >= edge + quarter)
            return;
        if (row.left >= edge)
            amount = edge + quarter - row.left;
        else if (!amount)
            amount = onControl ? Width(dropped) : edge - row.left;
        row = Shifted(row, *amount, 0);
        control->rect = Turned(row, vertical);
        edge = row.right;
    }
}
} // namespace

ListPlace PlaceByGroup(const ControlList& controls, WORD group)
{
    const auto before = std::ranges::find_if(controls, [group](const ControlPtr& control) {
        return group & TBGROUP_START ? !control->IsIn(TBGROUP_START) : control->IsIn(TBGROUP_END);
    });
    return {static_cast<size_t>(before - controls.begin()), group};
}

ListPlace PlaceByPoint(const ControlList& controls, const BarShape& shape, const RECT& client, POINT point)
{
    const bool vertical = shape.IsVertical();
    const LONG x = Turned(point, vertical).x;
    MaybeNeighbour left;
    MaybeNeighbour right;
    for (size_t index = 0; index < controls.size(); ++index)
    {
        const TBControl& control = *controls[index];
        const RECT row = Turned(control.rect, vertical);
        if (shape.GivesUpPlace(control) || IsRectEmpty(&row))
            continue;
        if (Contains(control.rect, point))
            return {x < (row.left + row.right) / 2 ? index : index + 1, control.group, true};
        if (row.right <= x)
            left = {index, control.group, row.right};
        else if (row.left > x && !right)
            right = {index, control.group, row.left};
    }
    const WORD group = GroupBetween(left, right, Turned(client, vertical), x);
    return {WithinGroup(controls, left ? left->index + 1 : 0, group), group};
}

RECT MakeRoom(const ControlList& controls, const BarShape& shape, const ListPlace& place, POINT point, SIZE size)
{
    const bool vertical = shape.IsVertical();
    const POINT at = Turned(point, vertical);
    RECT dropped = Turned(RectAt(point, size), vertical);
    LONG top = shape.IsDocked() ? (shape.Extent() - Height(dropped)) / 2 + shape.IsAtFarEdge() : at.y;
    LONG left = at.x;
    for (size_t index = 0; index < controls.size(); ++index)
    {
        const RECT row = Turned(controls[index]->rect, vertical);
        if (!shape.IsDocked() && at.y >= row.top && at.y < row.bottom)
            top = row.top + (Height(row) - Height(dropped)) / 2;
        // The side of the control that was hit is the one that the list has chosen.
        if (place.onControl && Contains(row, at) && (index == place.index || index + 1 == place.index))
            left = index < place.index ? row.right + shape.spacing : row.left;
    }
    dropped = RectAt({left, top}, SizeOf(dropped));
    Push(std::span(controls).subspan(place.index), shape, dropped, place.onControl);
    return Turned(dropped, vertical);
}

std::span<const ControlPtr> TouchingRun(const ControlList& controls, const BarShape& shape, size_t index)
{
    const auto touchesNext = [&](size_t first) {
        const RECT one = Turned(controls[first]->rect, shape.IsVertical());
        const RECT other = Turned(controls[first + 1]->rect, shape.IsVertical());
        const bool solid = !controls[first]->IsSpacer() && !controls[first + 1]->IsSpacer();
        return solid && InSameRow(one, other) && other.left <= one.right && other.left >= one.left;
    };
    size_t first = index;
    size_t last = index;
    while (first > 0 && touchesNext(first - 1))
        --first;
    while (last + 1 < controls.size() && touchesNext(last))
        ++last;
    return std::span(controls).subspan(first, last - first + 1);
}

ControlList InIndexOrder(ControlList controls)
{
    std::reverse(controls.begin() + PlaceByGroup(controls, TBGROUP_END).index, controls.end());
    return controls;
}
} // namespace bars
