// From a definition to cells: evaluating the nodes' selections, and framing them in the cube's DDC.
#include <algorithm>

#include "cube/cube/cube_part.h"
#include "cube/current_session.h"
#include "cube/script_call.h"
#include "framework/framework.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"

namespace
{
constexpr WORD SELECTION_LIST_FLAGS = DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_ONE_KIND;

// The objects stay with the task; only the list that several names give is the caller's.
bool Registered(DM_HANDLE result)
{
    const dm::OwnedHandle list(result && DM_IsHandleList(result) ? result : 0);
    return result != 0;
}

bool EvaluateIntoDefinitions(DM_HANDLE selections)
{
    const dm::OwnedHandle results(DM_SelEvaluate(selections, 0, 0, CurrentSessionHandles.task));
    if (!results)
        return false;
    // A destroyed result leaves the list, so the walk goes from the end. After a failure it only cleans up. A
    // result that the data manager will not destroy is a failure too, and it is asked outright to learn of it.
    bool taken = true;
    for (LONG n = DM_HandleListGetCount(selections) - 1; n >= 0; --n)
    {
        const DM_HANDLE selection = DM_HandleListGetNth(selections, n);
        dm::OwnedHandle values(DM_HandleListGetNth(results.Get(), n));
        taken = taken && selection && values && DM_SelSetDef(selection, values.Get(), 0) == 0 &&
                DM_ObjDestroy(values.Detach()) == 0;
    }
    return taken;
}

// Moving the last node away leaves the page edge behind, and its DDC edge then stays empty.
bool IsEmptyPage(short index, CEdge& edge)
{
    return index == CUBE_EDGE_PAGE && edge.Interface().GetNodeCount() == 0;
}

bool SyncEdges(CCube& cube, DM_HANDLE ddc)
{
    const bool evaluated = cube.State() & STATE_EVALUATED;
    for (WORD index = 0; index < cube.GetCount(ITEM_CHILD); ++index)
    {
        CEdge* edge = cube.EdgeAt(index);
        if (!edge)
            return false;
        DM_HANDLE ddcEdge = DM_DDCGetEdge(ddc, DdcEdgeCode(index));
        if (!ddcEdge || !evaluated)
            ddcEdge = DM_EdgeChildCreate(ddc, DdcEdgeCode(index), 0, 0);
        if (!ddcEdge || !(IsEmptyPage(index, *edge) || edge->Interface().SyncSegments(ddcEdge)))
            return false;
    }
    return true;
}

bool FrameNodes(CCube& cube, DM_HANDLE ddc)
{
    const dm::OwnedHandle privateDdcs(DM_HandleListCreate(DMCLASS_DDC, 0, CurrentSessionHandles.task));
    if (!privateDdcs)
        return false;
    for (short index = 0; CEdge* edge = cube.EdgeAt(index); ++index)
    {
        const DM_HANDLE ddcEdge = DM_DDCGetEdge(ddc, DdcEdgeCode(index));
        if (!ddcEdge || !(IsEmptyPage(index, *edge) || edge->Interface().UpdateSegment(ddcEdge, privateDdcs.Get())))
            return false;
    }
    return DM_HandleListGetCount(privateDdcs.Get()) == 0 || DM_DDCFrame(privateDdcs.Get(), DDCEDGE_ALL, 0, 0) <= 0;
}
} // namespace

short DdcEdgeCode(short edge)
{
    if (edge == CUBE_EDGE_ACROSS)
        return DDCEDGE_ACROSS;
    return edge == CUBE_EDGE_DOWN ? DDCEDGE_DOWN : DDCEDGE_PAGE;
}

bool RegisterDimensions(const std::string& names)
{
    return Registered(DM_DimRegister(CurrentSessionHandles.database, names.c_str(), 0));
}

bool RegisterVariables(const std::string& names)
{
    return Registered(DM_VarRegister(CurrentSessionHandles.database, names.c_str(), 0));
}

void CCube::GatherNodeNames(std::string& dimensions, std::string& variables, bool withAttributes)
{
    for (CEdge* edge : Edges())
        edge->GatherNodeNames(dimensions, variables, withAttributes);
}

void CCube::CollectNodeSelections(DM_HANDLE list)
{
    for (CEdge* edge : Edges())
        edge->CollectNodeSelections(list);
}

BOOL CCubePart::EvaluateSelections()
{
    if (!EnsureDataHandles())
        return FALSE;
    std::string dimensions;
    std::string variables;
    Owner().GatherNodeNames(dimensions, variables, true);
    if ((!dimensions.empty() && !RegisterDimensions(dimensions)) ||
        (!variables.empty() && !RegisterVariables(variables)))
        return FALSE;

    const dm::OwnedHandle selections(
        DM_HandleListCreate(DMCLASS_SELECTION, SELECTION_LIST_FLAGS, CurrentSessionHandles.task));
    if (!selections)
        return FALSE;
    Owner().CollectNodeSelections(selections.Get());
    return DM_HandleListGetCount(selections.Get()) == 0 || EvaluateIntoDefinitions(selections.Get());
}

BOOL CCubePart::FrameData()
{
    CCube& cube = Owner();
    const std::optional<DM_HANDLE> ddc = cube.OwnDdc();
    if (!ddc)
        return CallOn(cube.Parent(), &ICube::FrameData);
    if (!*ddc || cube.GetCount(ITEM_CHILD) == 0 || !SyncEdges(cube, *ddc))
        return FALSE;
    if (DM_DDCGetFrameState(*ddc) & DDCSTATE_FRAMED)
        return TRUE;

    // A cursor's window and cells belong to the frame it was made for.
    cube.DropCursors();
    if (DM_DDCFrame(*ddc, DDCEDGE_ALL, 0, 0) > 0)
        return FALSE;
    cube.MarkEvaluated();
    return FrameNodes(cube, *ddc);
}

BOOL CCubePart::RefreshEdge(short index)
{
    CEdge* edge = Owner().EdgeAt(index);
    if (!edge)
        return TRUE;
    if (!edge->Interface().ReadElements())
        return FALSE;
    edge->RefreshValues(EDGE_READ_ALL);
    return TRUE;
}

BOOL CCubePart::EdgeHasLimit(short edge, BOOL flag)
{
    return !(Owner().State() & STATE_INVALID) && CallOn(Owner().EdgeAt(edge), &IEdge::HasLimit, flag);
}

short CCubePart::ReevaluateNodes()
{
    // Linked into one edge, the nodes of all edges are evaluated in one transmission.
    ComPtr<IComponent> all = CompCreate(CLASSID_EDGE);
    const auto resetAndLink = [&](CEdge* edge) { return edge->ResetNodes() && edge->CopyNodesTo(all.Get(), true); };
    if (!all || !std::ranges::all_of(Owner().Edges(), resetAndLink))
        return FALSE;
    Owner().DropCursors();
    const BOOL evaluated = CallOn(all.Get(), &IEdge::EvaluateSelections);
    all.Reset();
    Owner().Announce(CN_NODES_REEVALUATED, 0);
    return static_cast<short>(evaluated);
}

BOOL CCubePart::Refresh(VARIANT* reevaluate)
{
    if (VarToBool(reevaluate) && !ReevaluateNodes())
        return FALSE;
    Owner().Announce(CN_REFRESHED, 0);
    return TRUE;
}
