// The script methods of the cube's class object.
#pragma once

#include "cube/cube/cube.h"
#include "cube/script_call.h"
#include "include/cube/automation.h"

class CCubeAutomation : public InterfacePart<ICubeAutomation, CCube>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE AddMeasureVariant(IComponent* cube, VARIANT* measure) override
    {
        return CallOn(cube, &ICube::AddMeasureVariant, measure);
    }

    IDispatch* STDMETHODCALLTYPE AddAggregate(IComponent* cube, VARIANT* node, short kind, VARIANT* name, VARIANT* text,
                                              VARIANT* flags, VARIANT* position) override
    {
        return CallOn(cube, &ICube::AddAggregate, node, kind, name, text, flags, position);
    }

    IDispatch* STDMETHODCALLTYPE RemoveAggregateEntry(IComponent* cube, VARIANT* node) override
    {
        return CallOn(cube, &ICube::RemoveAggregateEntry, node);
    }

    BOOL STDMETHODCALLTYPE DrillNode(IComponent* cube, VARIANT* node, VARIANT* values, short depth, short mode,
                                     VARIANT* levelKind, VARIANT* flag) override
    {
        return CallOn(cube, &ICube::DrillNode, node, values, depth, mode, levelKind, flag);
    }

    short STDMETHODCALLTYPE ReevaluateNodes(IComponent* cube) override { return CallOn(cube, &ICube::ReevaluateNodes); }

    IDispatch* STDMETHODCALLTYPE GetEdgeDispatch(IComponent* cube, short edgeNumber) override
    {
        return CallOn(cube, &ICube::GetEdgeDispatch, edgeNumber);
    }

    IDispatch* STDMETHODCALLTYPE GetDimensionNode(IComponent* cube, VARIANT* dimension) override
    {
        return CallOn(cube, &ICube::GetDimensionNode, dimension);
    }

    IDispatch* STDMETHODCALLTYPE GetNodeSelection(IComponent* cube, VARIANT* node) override
    {
        return CallOn(cube, &ICube::GetNodeSelection, node);
    }

    BOOL STDMETHODCALLTYPE Refresh(IComponent* cube, VARIANT* reevaluate) override
    {
        return CallOn(cube, &ICube::Refresh, reevaluate);
    }

    BOOL STDMETHODCALLTYPE CheckMeasureVariant(IComponent* cube, VARIANT* measure) override
    {
        return CallOn(cube, &ICube::CheckMeasureVariant, measure);
    }

    BOOL STDMETHODCALLTYPE PlaceNode(IComponent* cube, short how, VARIANT* node, VARIANT* anchor) override
    {
        return CallOn(cube, &ICube::PlaceNode, how, node, anchor, FALSE);
    }

    BOOL STDMETHODCALLTYPE SwapEdges(IComponent* cube, short edgeNumber1, short edgeNumber2) override
    {
        return CallOn(cube, &ICube::SwapEdges, edgeNumber1, edgeNumber2, FALSE);
    }

    BOOL STDMETHODCALLTYPE RunSelector(IComponent* cube, VARIANT* selector) override
    {
        return CallOn(cube, &ICube::RunSelector, selector);
    }

    BOOL STDMETHODCALLTYPE SetNodeSelection(IComponent* cube, VARIANT* node, VARIANT* selection,
                                            VARIANT* description) override
    {
        return CallOn(cube, &ICube::SetNodeSelection, node, selection, description);
    }

    BOOL STDMETHODCALLTYPE BuildNodeContextScript(IComponent* cube, VARIANT* node) override
    {
        return CallOn(cube, &ICube::BuildNodeContextScript, node);
    }

    void STDMETHODCALLTYPE Reserved18(ULONG_PTR, ULONG_PTR, ULONG_PTR) override {}
};
