// Where in the list a control belongs, and how its neighbours make room. Nothing here needs a window.
#pragma once

#include <span>

#include "toolbar/layout.h"

namespace bars
{
constexpr WORD ANY_GROUP = TBGROUP_START | TBGROUP_CENTER | TBGROUP_END;

struct ListPlace
{
    size_t index = 0;
    WORD group = TBGROUP_START;
    bool onControl = false; // the point lay on a control
};

ListPlace PlaceByGroup(const ControlList& controls, WORD group);
ListPlace PlaceByPoint(const ControlList& controls, const BarShape& shape, const RECT& client, POINT point);

// Where something of that size comes to lie when it is dropped at the point. Pushes the controls behind it aside.
RECT MakeRoom(const ControlList& controls, const BarShape& shape, const ListPlace& place, POINT point, SIZE size);

// The control at the index, with its neighbours up to the first space on either side.
std::span<const ControlPtr> TouchingRun(const ControlList& controls, const BarShape& shape, size_t index);

// The order in which the owner counts controls: the end group from the last one backwards.
ControlList InIndexOrder(ControlList controls);
} // namespace bars
