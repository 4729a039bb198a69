// The cube: up to three edges (across, down, page), each holding one edge node per dimension.
// Clients create it by class id and own it; the cube owns its edges as children.
#pragma once

#include "include/cube/edge.h"

inline constexpr IID IID_ICube = SuiteGuid(0x00025C51);
inline constexpr CLSID CLSID_Cube = SuiteGuid(0x00025C57);
inline constexpr WORD RES_CUBE = 5001;

inline constexpr PropId CUBEPROP_LINK_VALUE = 0x20000002;  // long, 1 by default
inline constexpr PropId CUBEPROP_STATUS = 0x20000004;      // long: every write is announced
inline constexpr PropId CUBEPROP_DATA_OBJECT = 0x20000005; // object: the folder of the cube's cursors
inline constexpr PropId CUBEPROP_DDC = 0x20000006;         // handle, made on first read

// Edge indexes. Arguments named edgeNumber count from 1 instead.
inline constexpr short CUBE_EDGE_ACROSS = 0;
inline constexpr short CUBE_EDGE_DOWN = 1;
inline constexpr short CUBE_EDGE_PAGE = 2;
inline constexpr short CUBE_EDGE_COUNT = 3;

// As the target of MoveNode: the end of the edge. As both positions: the whole edges change places.
inline constexpr short NODE_POSITION_END = -1;

// The "how" of PlaceNode.
inline constexpr short PLACE_SWAP_WITH_ANCHOR = 1;
inline constexpr short PLACE_BEFORE_ANCHOR = 2;
inline constexpr short PLACE_AFTER_ANCHOR = 3;
inline constexpr short PLACE_ACROSS = 4;
inline constexpr short PLACE_DOWN = 5;
inline constexpr short PLACE_PAGE = 6;

// The "move" of ChangePage; a positive number is the page element itself.
inline constexpr long CUBE_PAGE_FIRST = -1;
inline constexpr long CUBE_PAGE_LAST = -2;
inline constexpr long CUBE_PAGE_PREVIOUS = -3;
inline constexpr long CUBE_PAGE_NEXT = -4;

// The "kind" of GetLabels.
inline constexpr short LABELS_OF_CELL = 1; // b, c, d: the elements down, across and on the page
inline constexpr short LABELS_OF_ROW = 2;  // b: the edge number, c: the row
inline constexpr short LABELS_OF_PAGE = 5; // d: the page element

// An interface or BSTR that is answered belongs to the caller unless marked as lent. A const char* stays valid until
// the cube's next text answer. A VARIANT that names a node holds the dimension's name or the node itself.
struct ICube : IUnknown
{
    static constexpr const IID& kIid = IID_ICube;

    virtual IDispatch* STDMETHODCALLTYPE GetEdgeDispatch(short edgeNumber) = 0;
    virtual IEdge* STDMETHODCALLTYPE GetEdge(short edge) = 0;
    virtual IEdge* STDMETHODCALLTYPE ReplaceEdge(short edge) = 0;
    virtual IEdge* STDMETHODCALLTYPE InsertEdge(short edge) = 0;
    // A measure may also be a folder of measures, a name several names joined by line feeds.
    virtual BOOL STDMETHODCALLTYPE DefineFromMeasure(IComponent* measure) = 0;
    virtual BOOL STDMETHODCALLTYPE DefineFromMeasureName(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE AddMeasure(IComponent* measure, BOOL* added) = 0;
    virtual BOOL STDMETHODCALLTYPE AddMeasureByName(const char* name, BOOL* added) = 0;
    virtual const char* STDMETHODCALLTYPE GetMeasureList() = 0;
    virtual BOOL STDMETHODCALLTYPE LocateNode(const char* dimension, short* edge, short* position) = 0;
    virtual IEdgeNode* STDMETHODCALLTYPE FindNode(const char* dimension, short* edge) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetNodeDispatch(short edge, short position) = 0;
    virtual BOOL STDMETHODCALLTYPE EvaluateSelections() = 0;
    virtual BOOL STDMETHODCALLTYPE FrameData() = 0;
    virtual BOOL STDMETHODCALLTYPE RefreshEdge(short edge) = 0;
    virtual BOOL STDMETHODCALLTYPE PlaceNode(short how, VARIANT* node, VARIANT* anchor, BOOL flag) = 0;
    // toPosition is the index at which the node ends up.
    virtual BOOL STDMETHODCALLTYPE MoveNode(short toEdge, short toPosition, short fromEdge, short fromPosition,
                                            BOOL swap) = 0;
    virtual BOOL STDMETHODCALLTYPE EdgeHasLimit(short edge, BOOL flag) = 0;
    virtual BOOL STDMETHODCALLTYPE ValidateDefinition(BOOL quiet, BOOL repair) = 0;

    virtual BOOL STDMETHODCALLTYPE GuideInitialize(HWND guide, LPARAM selection) = 0;
    // pagePositions holds a count, then one position per dimension of the page edge.
    virtual BOOL STDMETHODCALLTYPE GuideMoveNode(HWND guide, short toEdge, short toPosition, short fromEdge,
                                                 short fromPosition, BOOL swap, long* pagePositions) = 0;
    virtual BOOL STDMETHODCALLTYPE GuideApplySelection(HWND guide, short edge, short position, BOOL withSelection) = 0;
    virtual long STDMETHODCALLTYPE GuideShowValues(HWND guide, const char* dimension) = 0;
    virtual long STDMETHODCALLTYPE GuideShowValuesAt(HWND guide, short edge, short position, short targetEdge,
                                                     short targetPosition) = 0;
    virtual const char* STDMETHODCALLTYPE GuideGetLine(HWND guide, BOOL flag, long line) = 0;
    virtual long STDMETHODCALLTYPE GuideFindValue(HWND ignoredGuide, LPARAM ignored, const char* text) = 0;
    virtual LRESULT STDMETHODCALLTYPE GuideSetMode(HWND guide, short wParam, LPARAM lParam) = 0;
    virtual LRESULT STDMETHODCALLTYPE GuideSetRangeOpen(HWND guide, short wParam, long a, long b, long c) = 0;
    virtual LRESULT STDMETHODCALLTYPE GuideSetRange(HWND guide, short wParam, long a, long b, long c) = 0;
    virtual LRESULT STDMETHODCALLTYPE GuideSetMarkOpen(HWND guide, short wParam, long a, long b, long c) = 0;
    virtual LRESULT STDMETHODCALLTYPE GuideSetMark(HWND guide, short wParam, long a, long b, long c) = 0;
    virtual BOOL STDMETHODCALLTYPE GuideEnd(HWND ignoredGuide) = 0;

    virtual long STDMETHODCALLTYPE GetLinkValue() = 0;
    virtual BOOL STDMETHODCALLTYPE SetLinkValue(long value) = 0;
    virtual BOOL STDMETHODCALLTYPE NotifyDefinitionChanged(long argument) = 0;
    virtual BOOL STDMETHODCALLTYPE ResetMeasureSelection() = 0;
    // A new edge holding clones of all nodes, which MergeNodes takes back.
    virtual IComponent* STDMETHODCALLTYPE CopyNodes() = 0;
    virtual BOOL STDMETHODCALLTYPE MergeNodes(IComponent* source, BOOL releaseSource) = 0;
    virtual BOOL STDMETHODCALLTYPE MarkDefinitionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkSelectionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkFrameChanged() = 0;

    // With NO_AGGREGATE_SEQUENCE nothing is removed: the formula is applied again and the change announced.
    virtual BOOL STDMETHODCALLTYPE RemoveAggregate(IComponent* ignored, short sequence) = 0;
    virtual BOOL STDMETHODCALLTYPE CountAggregates(unsigned* count) = 0;
    // These two lend the node.
    virtual IComponent* STDMETHODCALLTYPE GetAggregate(short sequence) = 0;
    virtual IComponent* STDMETHODCALLTYPE FindNodeByProperty(PropId property, const char* text) = 0;
    virtual BOOL STDMETHODCALLTYPE RenumberAggregates(short after, short delta) = 0;
    virtual short STDMETHODCALLTYPE GetState() = 0;

    virtual BOOL STDMETHODCALLTYPE GetNodeFromVariant(VARIANT* node, IDispatch** out) = 0;
    virtual const char* STDMETHODCALLTYPE GetVariantName(VARIANT* value) = 0;
    virtual BOOL STDMETHODCALLTYPE AddMeasureVariant(VARIANT* measure) = 0;
    virtual IDispatch* STDMETHODCALLTYPE AddAggregate(VARIANT* node, short kind, VARIANT* name, VARIANT* text,
                                                      VARIANT* flags, VARIANT* position) = 0;
    virtual IDispatch* STDMETHODCALLTYPE RemoveAggregateEntry(VARIANT* node) = 0;
    virtual BOOL STDMETHODCALLTYPE DrillNode(VARIANT* node, VARIANT* values, short depth, short mode,
                                             VARIANT* levelKind, VARIANT* flag) = 0;
    virtual short STDMETHODCALLTYPE ReevaluateNodes() = 0;
    virtual long STDMETHODCALLTYPE ChangePage(long current, VARIANT* move, VARIANT* node) = 0;
    virtual BSTR STDMETHODCALLTYPE GetLabels(short kind, long b, long c, long d, VARIANT* node) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetDimensionNode(VARIANT* dimension) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetNodeSelection(VARIANT* node) = 0;
    virtual BOOL STDMETHODCALLTYPE Refresh(VARIANT* reevaluate) = 0;
    virtual short STDMETHODCALLTYPE Reserved62() = 0;
    virtual BOOL STDMETHODCALLTYPE CheckMeasureVariant(VARIANT* measure) = 0;
    virtual BOOL STDMETHODCALLTYPE SwapEdges(short edgeNumber1, short edgeNumber2, BOOL flag) = 0;
    virtual BOOL STDMETHODCALLTYPE RunSelector(VARIANT* selector) = 0;
    virtual BOOL STDMETHODCALLTYPE SetNodeSelection(VARIANT* node, VARIANT* selection, VARIANT* description) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildNodeContextScript(VARIANT* node) = 0;
};
