// The script methods of cubes and edges. A class object answers its own under IID_IAutomationMethods and under its
// class id. The first argument is the instance that the script acts on; the rest is as in ICube and IEdge.
#pragma once

#include "include/component.h"

// Calls go through the vtable, so the order and signatures of the methods are a binary contract. A
// method inserted in the middle shifts every slot after it for callers already built.
struct ICubeAutomation : IUnknown
{
    // IEdgeAutomation and IEdgeNodeAutomation use this IID too, so a pointer fits only the class
    // object that was asked: slot 3 is AddMeasureVariant here but GetDimensionNode for an edge.
    static constexpr const IID& kIid = IID_IAutomationMethods;

    virtual BOOL STDMETHODCALLTYPE AddMeasureVariant(IComponent* cube, VARIANT* measure) = 0;
    virtual IDispatch* STDMETHODCALLTYPE AddAggregate(IComponent* cube, VARIANT* node, short kind, VARIANT* name,
                                                      VARIANT* text, VARIANT* flags, VARIANT* position) = 0;
    virtual IDispatch* STDMETHODCALLTYPE RemoveAggregateEntry(IComponent* cube, VARIANT* node) = 0;
    virtual BOOL STDMETHODCALLTYPE DrillNode(IComponent* cube, VARIANT* node, VARIANT* values, short depth, short mode,
                                             VARIANT* levelKind, VARIANT* flag) = 0;
    virtual short STDMETHODCALLTYPE ReevaluateNodes(IComponent* cube) = 0;
    // Counts from 1, unlike the CUBE_EDGE_* indexes: 1 is CUBE_EDGE_ACROSS, whose index is 0.
    virtual IDispatch* STDMETHODCALLTYPE GetEdgeDispatch(IComponent* cube, short edgeNumber) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetDimensionNode(IComponent* cube, VARIANT* dimension) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetNodeSelection(IComponent* cube, VARIANT* node) = 0;
    virtual BOOL STDMETHODCALLTYPE Refresh(IComponent* cube, VARIANT* reevaluate) = 0;
    virtual BOOL STDMETHODCALLTYPE CheckMeasureVariant(IComponent* cube, VARIANT* measure) = 0;
    // ICube::PlaceNode also takes a BOOL flag, which a script cannot pass; SwapEdges differs from
    // its ICube counterpart in the same way.
    virtual BOOL STDMETHODCALLTYPE PlaceNode(IComponent* cube, short how, VARIANT* node, VARIANT* anchor) = 0;
    virtual BOOL STDMETHODCALLTYPE SwapEdges(IComponent* cube, short edgeNumber1, short edgeNumber2) = 0;
    virtual BOOL STDMETHODCALLTYPE RunSelector(IComponent* cube, VARIANT* selector) = 0;
    virtual BOOL STDMETHODCALLTYPE SetNodeSelection(IComponent* cube, VARIANT* node, VARIANT* selection,
                                                    VARIANT* description) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildNodeContextScript(IComponent* cube, VARIANT* node) = 0;
    // Keeps slot 18, counted from 0 with the three IUnknown methods first.
    virtual void STDMETHODCALLTYPE Reserved18(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
};

struct IEdgeAutomation : IUnknown
{
    static constexpr const IID& kIid = IID_IAutomationMethods;

    virtual IDispatch* STDMETHODCALLTYPE GetDimensionNode(IComponent* edge, VARIANT* dimension) = 0;
    virtual short STDMETHODCALLTYPE GetNodeCount(IComponent* edge) = 0;
    // Positions count from 0, so with a node count of 3 they run from 0 to 2.
    virtual IDispatch* STDMETHODCALLTYPE GetNodeDispatch(IComponent* edge, short position) = 0;
};
