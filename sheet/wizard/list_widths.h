// Horizontal scroll bars for list boxes: a list box does not know its widest item, so each list that needs a scroll bar
// keeps a table of its items' pixel widths, largest first, in a window property.
#pragma once

#include <windows.h>

#include <span>
#include <string>

inline constexpr char WIDTH_TABLE_PROPERTY[] = "XTList";
inline constexpr WORD WIDTH_TABLE_GROWTH = 128;
inline constexpr SIZE_T WIDTH_TABLE_FIRST_SIZE = 516;
inline constexpr WORD WIDTH_FAILED = 0xFFFF;

// Where a width goes in (or is found in) a table of widths, largest first.
size_t WidthPlace(std::span<const WORD> descending, WORD width);

BOOL CreateWidthTable(HWND list);
void DestroyWidthTable(HWND list);
// Empties the table and the list's extent. The caller empties the list itself.
void ResetWidthTable(HWND list);
// The caller adds the text to the list. Answers the new extent when the item is the widest, else 0.
WORD AddItemWidth(HWND list, const std::string& text);
// Before the caller removes item `index`. Answers the new extent when the widest went, else 0.
WORD RemoveItemWidth(HWND list, int index);
