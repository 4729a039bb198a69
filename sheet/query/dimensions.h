// What a query document keeps of its dimensions. Two orders index them: node order (across, down, page; each edge
// in the order of its nodes) for CDimEntry, and result order (the same edges, each from its last node to its first)
// for CDimMembers and the member lists of a result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int EDGE_ACROSS = 0;
inline constexpr int EDGE_DOWN = 1;
inline constexpr int EDGE_PAGE = 2;
inline constexpr int EDGE_COUNT = 3;

// The arrays hold this many entries until a layout says otherwise.
inline constexpr int DEFAULT_DIMENSION_SLOTS = 12;

// Separates the names of an edge in acrossNames, downNames and pageNames; each name is followed by one.
inline constexpr char NAME_SEPARATOR = '!';

// One dimension, in node order.
struct CDimEntry
{
    std::string name;
    std::string description;
    long selectedCount = 0;
    bool isMeasure = false;
};

// One dimension, in result order: its members in the last result, and its page control.
struct CDimMembers
{
    bool pageControl = false; // a page control and the name of the query + "_" + index exist
    std::vector<std::string> memberNames;
    std::vector<std::string> memberLabels;
    double pageCellRef = 0; // Excel's 8-byte identification of the page control, handed back to Excel as a number
    int memberCount = 0;
    int stride = 0; // step of this dimension in the linear data index
    int currentMember = 0;
};

// Item k of a list in which every item is followed by the separator. Past the last separator: the rest of the text
// for k equal to the number of separators, else "".
std::string ListItem(std::string_view list, int k, char separator = NAME_SEPARATOR);
