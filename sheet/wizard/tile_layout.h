// The arithmetic of the layout step's tiles, apart from their windows: where a tile sits in its box, what a drop on a
// tile means, and where the dropped tile goes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What the pointer says during a drag; each kind has its cursor.
enum class DragCursor
{
    None = 0,     // not dragging
    Carried = 1,  // over no tile, or over the dragged one
    Above = 2,    // vertical box
    Below = 3,    // vertical box
    Left = 4,     // row box
    Right = 5,    // row box
    Exchange = 6, // with the tile under the pointer
    NoDrop = 7,
};

enum class BoxOrientation
{
    Rows = 0,     // left to right, then top to bottom
    Vertical = 1, // one tile under the other
};

// Top-left corner of tile `index` in a box whose inner rectangle is `inner` (both in the box's client co-ordinates).
POINT TilePosition(BoxOrientation orientation, const RECT& inner, SIZE tile, int index);

// The zone of a tile (screen rectangle) under the pointer. `refuses` is true when its box is full and is not the box
// the drag started from.
DragCursor TileZone(BoxOrientation orientation, const RECT& tile, POINT pointer, bool isDragged, bool refuses);

// Where a tile dragged from index `oldIndex` goes in the target box, which holds `count` tiles. `under` is the index
// of the tile under the pointer and `zone` its zone, or -1 and DragCursor::None for none.
int DropIndex(int under, DragCursor zone, bool sameBox, int oldIndex, int count);

// A tile's text as it fits: while too wide, six characters give way to "...".
std::string FitTileText(std::string text, const std::function<bool(const std::string&)>& fits);
