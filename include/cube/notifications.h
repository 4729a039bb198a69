// What cubes, edges and edge nodes tell their owners and listeners. A notification travels as an event whose value
// points at a NotifyRecord; the code says which record it is. Everything in it is lent for the length of the call.
#pragma once

#include "include/component.h"

inline constexpr WORD CN_SELECTION_CHANGED = 1;    // ArgumentNotifyRecord: 1 when the page edge is concerned
inline constexpr WORD CN_NODE_MOVING = 2;          // NodeMoveNotifyRecord without node, anchor and how
inline constexpr WORD CN_NODE_MOVED = 3;           // NodeMoveNotifyRecord
inline constexpr WORD CN_EDGES_SWAPPED = 4;        // EdgeSwapNotifyRecord
inline constexpr WORD CN_DRILLED = 8;              // DrillNotifyRecord
inline constexpr WORD CN_DATA_SOURCE_SET = 9;      // DataSourceNotifyRecord
inline constexpr WORD CN_NODE_FLAG_CHANGED = 12;   // NodeFlagNotifyRecord
inline constexpr WORD CN_DEFINITION_CHANGED = 257; // ArgumentNotifyRecord
inline constexpr WORD CN_STATUS_CHANGED = 263;     // ArgumentNotifyRecord: the new CUBEPROP_STATUS
inline constexpr WORD CN_NODES_REEVALUATED = 266;  // ArgumentNotifyRecord: 0
inline constexpr WORD CN_REFRESHED = 267;          // ArgumentNotifyRecord: 0
inline constexpr WORD CN_LINK_VALUE_CHANGED = 269; // NotifyRecord alone

// Added to CN_NODE_MOVED and CN_EDGES_SWAPPED when the caller of PlaceNode or SwapEdges passed its flag.
inline constexpr WORD CN_FLAGGED = 0x100;

struct NotifyRecord
{
    WORD code;
};

struct ArgumentNotifyRecord : NotifyRecord
{
    long argument;
};

struct NodeMoveNotifyRecord : NotifyRecord
{
    IDispatch* node;
    IDispatch* anchor;
    short fromEdge;
    short fromPosition;
    short toEdge;
    short toPosition;
    short how;
    BOOL swap;
};

struct EdgeSwapNotifyRecord : NotifyRecord
{
    short firstEdge; // from 0
    short secondEdge;
};

struct DrillNotifyRecord : NotifyRecord
{
    IDispatch* node;
    const char* dimension;
    const char* values;
    short depth;
    short mode;
    short levelKind;
    BOOL flag;
    BOOL fresh; // the node had no selection before the drill
};

struct DataSourceNotifyRecord : NotifyRecord
{
    IDispatch* source; // may be null
};

struct NodeFlagNotifyRecord : NotifyRecord
{
    IComponent* node;
    BOOL value;
};
