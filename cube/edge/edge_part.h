// An edge's IEdge: its list of nodes (nodes.cpp, merging.cpp), and their evaluation and framing (evaluation.cpp).
#pragma once

#include "cube/edge/edge.h"

// Gives the edge's IEdge methods their bodies: the short ones forward to the owning CEdge, where
// the state and the change marks live, and the others are defined in separate files. The part
// declares no data of its own, so both classes work on one list of children. Element arithmetic
// also belongs to the owner; this side only translates between its position lists and the raw
// arrays of the interface.
class CEdgePart : public InterfacePart<IEdge, CEdge>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE GetDimensionNode(VARIANT* dimension) override;
    IEdgeNode* STDMETHODCALLTYPE GetNode(short position) override;
    IEdgeNode* STDMETHODCALLTYPE ReplaceNode(short position) override;
    IEdgeNode* STDMETHODCALLTYPE InsertNode(short position) override;
    BOOL STDMETHODCALLTYPE FindNodePosition(const char* name, short* position) override;
    IEdgeNode* STDMETHODCALLTYPE FindNode(const char* name) override;
    short STDMETHODCALLTYPE CountDimensions(int) override { return GetDimensionCount(); }
    // The array gets the number of positions in [0] and the positions from [1] on, so the caller
    // must provide one long more than there are dimension nodes.
    BOOL STDMETHODCALLTYPE DecomposeElement(long element, long* positions) override;
    // Takes the same layout, but [0] is not read: GetDimensionCount() decides how many positions
    // are taken from [1] on.
    long STDMETHODCALLTYPE ComposeElement(const long* positions) override;
    BOOL STDMETHODCALLTYPE GuideInitialize(HWND guide, short edgeCode) override;
    BOOL STDMETHODCALLTYPE HasLimit(BOOL flag) override;
    IComponent* STDMETHODCALLTYPE CopyNodes() override;
    BOOL STDMETHODCALLTYPE CopySelections(IEdge* source, BOOL releaseSource) override;
    BOOL STDMETHODCALLTYPE EvaluateSelections() override;
    BOOL STDMETHODCALLTYPE MarkDefinitionChanged() override { return Owner().MarkDefinitionChanged(); }
    BOOL STDMETHODCALLTYPE MarkSelectionChanged() override { return Owner().MarkSelectionChanged(); }
    BOOL STDMETHODCALLTYPE MarkFrameChanged() override { return Owner().MarkFrameChanged(); }
    short STDMETHODCALLTYPE GetState() override { return static_cast<short>(Owner().State()); }
    short STDMETHODCALLTYPE GetDimensionCount() override;
    BOOL STDMETHODCALLTYPE RefreshNodesFromDictionary(BOOL repair) override;
    BOOL STDMETHODCALLTYPE SyncSegments(DM_HANDLE ddcEdge) override;
    BOOL STDMETHODCALLTYPE UpdateSegment(DM_HANDLE ddcEdge, DM_HANDLE ddcList) override;
    BOOL STDMETHODCALLTYPE ReadElements() override;
    // Counts every child, unnamed aggregates included, so it can exceed the number of dimension
    // nodes and must not bound a dimension index.
    short STDMETHODCALLTYPE GetNodeCount() override { return static_cast<short>(Owner().GetCount(ITEM_CHILD)); }
    IDispatch* STDMETHODCALLTYPE GetNodeDispatch(short position) override;
};

// Null after an error entry: at `unreadable` when the edge holds something that is no node, else at `missing`.
CEdgeNode* RequireDimensionNode(CEdge& edge, size_t dimensionIndex, WORD unreadable, WORD missing);
