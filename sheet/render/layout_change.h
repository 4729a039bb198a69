// One drill's effect on the layout: which edge and dimension it changed, and the sizes before or after. Two records,
// the old and the new, tell ReshapeArea where whole rows or columns must be inserted or deleted, on the user's
// sheet and on the mirror sheet, so that the user's formatting of the rest stays where it belongs.
#pragma once

#include <windows.h>

#include <vector>

class CQueryDoc;

class CLayoutChange
{
public:
    // Of the document as it is now.
    CLayoutChange(int edge, int dimension, const CQueryDoc& document, int member, bool drilledMember);
    // A copy of `old` with the document's new sizes and member count.
    CLayoutChange(const CLayoutChange& old, const CQueryDoc& document);

    int edge = 0;
    int dimension = 0;
    int lastPosition = 0; // last data column (across) or row (down), on the mirror sheet
    int member = 0;
    int memberCount = 0;
    int dataColumns = 0;
    int dataRows = 0;
    bool drilledMember = false;
};

// Where a reshape works on the mirror sheet, one place for each repeat of the drilled dimension's members, the last
// first. Growing inserts after each place; shrinking deletes the lines from each place on.
struct ReshapeGeometry
{
    int first;    // the first data line
    int span;     // lines of one member
    int repeats;  // of the dimension's whole member list
    int oldCount; // members before the drill
    int member;   // the drilled one
    bool drilledMember;
    int count; // lines inserted or deleted at each place
};
std::vector<int> ReshapePlaces(const ReshapeGeometry& geometry, bool grow);

BOOL ReshapeArea(const CLayoutChange& changed, CQueryDoc& document, const CLayoutChange& old);
