/*
 * Turns tile indices into positions, and pointer positions into insertion indices, keeping no
 * state between calls. The answer of TileZone feeds DropIndex, whose result counts places after
 * the dragged tile has left its box.
 */
#include "sheet/wizard/tile_layout.h"

POINT TilePosition(BoxOrientation orientation, const RECT& inner, SIZE tile, int index)
{
    const LONG innerWidth = inner.right - inner.left;
    if (orientation == BoxOrientation::Vertical)
        return {inner.left + (innerWidth - tile.cx) / 2, inner.top + index * tile.cy + 1};
    // An inner width of 100 with tiles 30 wide gives 3 per row, so index 4 lands in column 1 of
    // row 1.
    const LONG perRow = tile.cx > 0 ? std::max<LONG>(innerWidth / tile.cx, 1) : 1;
    return {inner.left + (index % perRow) * tile.cx + 1, inner.top + (index / perRow) * tile.cy + 1};
}

DragCursor TileZone(BoxOrientation orientation, const RECT& tile, POINT pointer, bool isDragged, bool refuses)
{
    if (isDragged)
        return DragCursor::Carried;
    if (refuses)
        return DragCursor::Exchange;
    const bool vertical = orientation == BoxOrientation::Vertical;
    const LONG start = vertical ? tile.top : tile.left;
    const LONG length = vertical ? tile.bottom - tile.top : tile.right - tile.left;
    const LONG at = (vertical ? pointer.y : pointer.x) - start;
    // The outer quarters insert and the middle half exchanges: in a tile 40 long, offsets 0 to 9
    // come before it, 30 to 39 after it.
    if (at * 4 < length)
        return vertical ? DragCursor::Above : DragCursor::Left;
    if (at * 4 >= length * 3)
        return vertical ? DragCursor::Below : DragCursor::Right;
    return DragCursor::Exchange;
}

int DropIndex(int under, DragCursor zone, bool sameBox, int oldIndex, int count)
{
    if (under < 0)
        return sameBox ? count - 1 : count;
    switch (zone)
    {
    case DragCursor::Above:
    case DragCursor::Left:
        // Taking the tile out shifts later ones down: from 0 to before tile 2 gives 1.
        return sameBox && oldIndex < under ? under - 1 : under;
    case DragCursor::Below:
    case DragCursor::Right:
        return sameBox && under >= oldIndex ? under : under + 1;
    default:
        return under;
    }
}

std::string FitTileText(std::string text, const std::function<bool(const std::string&)>& fits)
{
    constexpr size_t GIVE_WAY = 6;
    constexpr char ELLIPSIS[] = "...";
    // A second round also cuts the first ellipsis: 10 characters become 7, 4, then 3, where the
    // loop stops.
    while (!fits(text) && text.size() > sizeof ELLIPSIS - 1)
        text = text.substr(0, text.size() > GIVE_WAY ? text.size() - GIVE_WAY : 0) + ELLIPSIS;
    return text;
}
