// The state behind the grid library's objects.
#pragma once

#include <string>

#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/object_store.h"
#include "standins/vnmodel/unchecked.h"

namespace grid
{

constexpr dm::Reporter report{DMMODULE_GRID};

enum Message : WORD
{
    MSG_NOT_SELECTION = 1,
    MSG_BAD_DEFINITION,
    MSG_NOT_FRAME,
    MSG_NOT_EDGE,
    MSG_NOT_SEGMENT,
    MSG_NOT_CURSOR,
    MSG_BAD_REPLY,
    MSG_NO_VARIABLES,
};

// The error count, 1.
inline short Refuse(Message message, DMERR_LOCATION location)
{
    return report.Argument(message, location, DMERR_GRID);
}

// No handle.
inline DM_HANDLE Fail(Message message, DMERR_LOCATION location)
{
    Refuse(message, location);
    return 0;
}

struct Selection
{
    DM_HANDLE dimension = 0;
    DMRec* definition = nullptr;
};

struct Frame
{
    std::map<int, DM_HANDLE> edges;
    std::vector<DM_HANDLE> cursors;
    bool framed = false;
};

struct Edge
{
    DM_HANDLE frame = 0;
    DM_HANDLE segment = 0;
};

struct Segment
{
    struct Entry
    {
        DM_HANDLE selection = 0;
        DMRec* status = nullptr; // what framing made of a definition that is no index list
    };

    DM_HANDLE edge = 0;
    std::vector<Entry> entries;
};

struct Cursor
{
    DM_HANDLE frame = 0;
    LONG page = 0;
    bool wantsNames = false;
    DMRec* names = nullptr;
};

extern ObjectStore<Selection> selections;
extern ObjectStore<Frame> frames;
extern ObjectStore<Edge> edges;
extern ObjectStore<Segment> segments;
extern ObjectStore<Cursor> cursors;

extern const DMClassMethods SELECTION_METHODS;
extern const DMClassMethods FRAME_AND_EDGE_METHODS;
extern const DMClassMethods SEGMENT_METHODS;
extern const DMClassMethods CURSOR_METHODS;

constexpr WORD CURINFO_UNREAD = 0x0001;

// The command that makes `count` values of an index list, from `first` on, the status of its dimension.
std::string LimitCommand(DM_HANDLE list, LONG first, LONG count);

// Unframes the frames that use the selection; with `remove` it leaves them.
void SelectionChanged(DM_HANDLE selection, bool remove);

// The index lists of an edge, outermost first; 0 for one that is not evaluated. Empty for an absent edge.
std::vector<DM_HANDLE> StatusesOf(DM_HANDLE edge);

} // namespace grid
