// An edge: one axis of a cube. It owns its edge nodes as children, the outermost dimension first.
// Its elements, numbered from 1, are the combinations of its nodes' values.
#pragma once

#include "include/cube/edge_node.h"

inline constexpr IID IID_IEdge = SuiteGuid(0x00025C52);
inline constexpr CLSID CLSID_Edge = SuiteGuid(0x00025C56);
inline constexpr WORD RES_EDGE = 5002;

inline constexpr PropId EDGEPROP_ELEMENT_COUNT = 0x20000003; // long
inline constexpr PropId EDGEPROP_ROW_COUNT = 0x20000004;     // long: rows when the edge is shown as an outline

// An interface that is answered belongs to the caller. Positions count from 0. Unnamed aggregate entries are nodes
// but not dimensions.
struct IEdge : IUnknown
{
    static constexpr const IID& kIid = IID_IEdge;

    virtual IDispatch* STDMETHODCALLTYPE GetDimensionNode(VARIANT* dimension) = 0;
    virtual IEdgeNode* STDMETHODCALLTYPE GetNode(short position) = 0;
    virtual IEdgeNode* STDMETHODCALLTYPE ReplaceNode(short position) = 0;
    virtual IEdgeNode* STDMETHODCALLTYPE InsertNode(short position) = 0;
    virtual BOOL STDMETHODCALLTYPE FindNodePosition(const char* name, short* position) = 0;
    virtual IEdgeNode* STDMETHODCALLTYPE FindNode(const char* name) = 0;
    virtual short STDMETHODCALLTYPE CountDimensions(int ignored) = 0;
    // positions holds a count, then one value position per dimension.
    virtual BOOL STDMETHODCALLTYPE DecomposeElement(long element, long* positions) = 0;
    virtual long STDMETHODCALLTYPE ComposeElement(const long* positions) = 0;
    virtual BOOL STDMETHODCALLTYPE GuideInitialize(HWND guide, short edgeCode) = 0;
    virtual BOOL STDMETHODCALLTYPE HasLimit(BOOL flag) = 0;
    virtual IComponent* STDMETHODCALLTYPE CopyNodes() = 0;
    virtual BOOL STDMETHODCALLTYPE CopySelections(IEdge* source, BOOL releaseSource) = 0;
    virtual BOOL STDMETHODCALLTYPE EvaluateSelections() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkDefinitionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkSelectionChanged() = 0;
    virtual BOOL STDMETHODCALLTYPE MarkFrameChanged() = 0;
    virtual short STDMETHODCALLTYPE GetState() = 0;
    virtual short STDMETHODCALLTYPE GetDimensionCount() = 0;
    virtual BOOL STDMETHODCALLTYPE RefreshNodesFromDictionary(BOOL repair) = 0;
    virtual BOOL STDMETHODCALLTYPE SyncSegments(DM_HANDLE ddcEdge) = 0;
    // Adds the nodes' private DDCs, which then need framing, to ddcList.
    virtual BOOL STDMETHODCALLTYPE UpdateSegment(DM_HANDLE ddcEdge, DM_HANDLE ddcList) = 0;
    virtual BOOL STDMETHODCALLTYPE ReadElements() = 0;
    virtual short STDMETHODCALLTYPE GetNodeCount() = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetNodeDispatch(short position) = 0;
};
