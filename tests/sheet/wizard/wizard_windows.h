// Working the wizard's windows as a user does: tiles dragged with the mouse, list items chosen, the help viewer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/harness/dialogs.h"

// The tiles of the layout step's box with this caption, in the order they stand, as their texts.
std::vector<std::string> TileTexts(HWND step, const char* box);
HWND FindTile(HWND step, const std::string& text);

// The inner area of a box, in screen co-ordinates.
RECT BoxArea(HWND step, const char* box);

// Presses the left button on the tile, moves to the screen point and lets go there.
void DragTile(HWND tile, POINT to);

// Selects the items of a list box with several selections, and only those.
void SelectItems(const OpenDialog& dialog, int listId, const std::vector<std::string>& items);
