// Evaluating an edge's selections in one transmission, keeping the DDC's segment in step, and reading the values.
#include <algorithm>

#include "cube/current_session.h"
#include "cube/edge/edge_part.h"
#include "cube/errors.h"
#include "cube/node/edge_node.h"
#include "cube/script_call.h"
#include "framework/framework.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"

namespace
{
// Evaluates the selections of all waiting nodes with one server call, and then keeps the DDC's
// segment and the nodes' cursors up to date. EvaluateSelections collects the nodes, and an
// EvaluationBatch turns them into parallel lists of requests, runs them and hands the results back
// in the order of asking. SyncSegments puts the nodes' selections into the segment, rebuilding it
// unless the edge's evaluated state and depth show it to be in step. ReadElements fetches just the
// cursors that need it, and RefreshValues has the nodes take their values in before the spans are
// computed.
constexpr WORD REQUEST_LIST_FLAGS = DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_ONE_KIND;
// Script lists also take empty entries, so a request without a script still fills its place and
// the three lists keep matching indexes.
constexpr WORD SCRIPT_LIST_FLAGS = REQUEST_LIST_FLAGS | DMLIST_EMPTIES;
constexpr WORD CURSOR_LIST_FLAGS = DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_EMPTIES;

dm::OwnedHandle NewList(int elementClass, WORD flags)
{
    return dm::OwnedHandle(DM_HandleListCreate(elementClass, flags, CurrentSessionHandles.task));
}

// The requests of several nodes, for one transmission. Whatever no node has taken over goes with the batch.
class EvaluationBatch
{
public:
    bool Add(CEdgeNode& node)
    {
        Share& share = m_shares.emplace_back(Share{&node});
        // The universe is asked for only when the node lacks its selection or its list. It goes in
        // ahead of the node's own selection, and Store relies on that order.
        if (!node.Handle(NODEPROP_UNI_SELECTION) || !node.Handle(NODEPROP_UNI_LIST))
        {
            std::optional<EvaluationRequest> universe = node.AddUniverseEvaluation();
            // The share owns this selection until Store gives it to the node; if the batch fails
            // earlier, it is released with the share.
            share.universe.Reset(universe ? universe->selection : 0);
            if (!Append(std::move(universe)))
                return false;
        }
        return Append(node.AddSelectionEvaluation());
    }

    bool Run()
    {
        const dm::OwnedHandle list(
            DM_SelEvaluate(m_selections.Get(), m_before.Get(), m_after.Get(), CurrentSessionHandles.task));
        if (!list)
            return false;
        // Each result is owned from here on, so those not handed to a node are released with the
        // batch.
        for (LONG n = 0; n < DM_HandleListGetCount(list.Get()); ++n)
            m_results.emplace_back(DM_HandleListGetNth(list.Get(), n));
        // The number of results is checked before any is stored, because StoreNextResult indexes
        // them without a check of its own.
        return m_results.size() == m_requests.size() &&
               std::ranges::all_of(m_shares, [this](Share& share) { return Store(share); });
    }

private:
    struct Share
    {
        CEdgeNode* node;
        dm::OwnedHandle universe{}; // the selection of it, when the node has asked for its universe too
    };

    bool Append(std::optional<EvaluationRequest> asked)
    {
        if (!asked)
            return false;
        // The request is kept in the batch because it owns its two scripts, whose handles the
        // lists are given and which must last until Run has sent them.
        const EvaluationRequest& request = m_requests.emplace_back(std::move(*asked));
        return DM_HandleListInsert(m_selections.Get(), -1, request.selection) == 0 &&
               DM_HandleListInsert(m_before.Get(), -1, request.before.Get()) == 0 &&
               DM_HandleListInsert(m_after.Get(), -1, request.after.Get()) == 0;
    }

    bool StoreNextResult(CEdgeNode& node, PropId list, PropId count)
    {
        // The index advances with each call, so results have to be taken in exactly the order of
        // the requests. If the first node needed its universe and the second did not, results 0
        // and 1 belong to the first and 2 to the second.
        const DM_HANDLE values = m_results[m_stored++].Detach();
        return values && node.ReplaceHandle(list, values) && CompWriteLong(&node, count, DM_IndexListGetCount(values));
    }

    bool Store(Share& share)
    {
        CEdgeNode& node = *share.node;
        // The selection is unlocked only while the results are written; the scope guard locks it
        // again on every way out, failures included.
        node.LockSelection(FALSE, FALSE);
        const ScopeExit unlock([&] { node.LockSelection(TRUE, TRUE); });
        if (share.universe && (!node.ReplaceHandle(NODEPROP_UNI_SELECTION, share.universe.Detach()) ||
                               !StoreNextResult(node, NODEPROP_UNI_LIST, NODEPROP_UNI_COUNT)))
            return false;
        // The status is written last, so a node counts as evaluated only once its list and count
        // are in place.
        return StoreNextResult(node, NODEPROP_SEL_LIST, NODEPROP_SEL_COUNT) &&
               CompWriteShort(&node, NODEPROP_EVAL_STATUS, EVAL_STATUS_ON_SERVER);
    }

    std::vector<Share> m_shares;
    std::vector<EvaluationRequest> m_requests;
    std::vector<dm::OwnedHandle> m_results;
    size_t m_stored = 0;
    dm::OwnedHandle m_selections = NewList(DMCLASS_SELECTION, REQUEST_LIST_FLAGS);
    dm::OwnedHandle m_before = NewList(DMCLASS_TEXTLINE, SCRIPT_LIST_FLAGS);
    dm::OwnedHandle m_after = NewList(DMCLASS_TEXTLINE, SCRIPT_LIST_FLAGS);
};
} // namespace

BOOL CEdgePart::EvaluateSelections()
{
    std::vector<CEdgeNode*> waiting;
    for (IComponent* child : CompChildren(&Owner()))
    {
        short status = EVAL_STATUS_NONE;
        CEdgeNode* node = CEdgeNode::From(child);
        if (node && CompReadShort(node, NODEPROP_EVAL_STATUS, &status) && status != EVAL_STATUS_ON_SERVER)
            waiting.push_back(node);
    }
    // With nothing waiting there is no server call, yet the edge is still marked as evaluated.
    if (!waiting.empty())
    {
        EvaluationBatch batch;
        // A node that cannot be added stops the batch before anything is sent. After a failure
        // while storing, nodes already completed keep their results and status, so another call
        // asks only for the rest.
        if (!std::ranges::all_of(waiting, [&](CEdgeNode* node) { return batch.Add(*node); }) || !batch.Run())
            return FALSE;
    }
    Owner().MarkEvaluated();
    return TRUE;
}

void CEdge::GatherNodeNames(std::string& dimensions, std::string& variables, bool withAttributes)
{
    for (IComponent* child : CompChildren(this))
    {
        if (CEdgeNode* node = CEdgeNode::From(child))
            node->CollectVariableNames(dimensions, variables, withAttributes);
    }
}

void CEdge::CollectNodeSelections(DM_HANDLE list)
{
    for (IComponent* child : CompChildren(this))
    {
        if (CEdgeNode* node = CEdgeNode::From(child))
            node->AddUnevaluatedSelection(list);
    }
}

bool CEdge::ResetNodes()
{
    const auto reset = [](IComponent* node) { return CallOn(node, &IEdgeNode::ResetEvaluation); };
    // The first failure ends the walk. A node is reset before the entries in its aggregate folder.
    return std::ranges::all_of(CompChildren(this), [&](IComponent* node) {
        return reset(node) && std::ranges::all_of(CompChildren(EntryFolderOf(node)), reset);
    });
}

BOOL CEdgePart::SyncSegments(DM_HANDLE ddcEdge)
{
    if (GetNodeCount() == 0)
        return FALSE;
    DM_HANDLE segment = DM_EdgeGetSeg(ddcEdge, 0);
    // A selection that its node has dropped has left the segment too, whatever the state says.
    const bool inStep = (Owner().State() & STATE_EVALUATED) && DM_EdgeGetDepth(ddcEdge) == GetDimensionCount();
    // The exchange clears the local handle as the segment is deleted, so the code below sees none
    // and inserts a new one.
    if (segment && !inStep && DM_EdgeSegDelete(std::exchange(segment, 0), 0) != 0)
        return FALSE;
    // Tells the nodes whether the segment is new and their selections must be inserted, or was
    // kept from before.
    const bool insert = !segment;
    if (insert)
        segment = DM_EdgeSegInsert(ddcEdge, 0, 0, 0);
    if (!segment)
        return FALSE;

    short index = 0;
    for (CEdgeNode* node : Owner().DimensionNodes())
    {
        if (!node->InsertSegmentSelection(segment, index++, insert))
            return FALSE;
    }
    return ResetCubeErrors();
}

BOOL CEdgePart::UpdateSegment(DM_HANDLE ddcEdge, DM_HANDLE ddcList)
{
    const DM_HANDLE segment = DM_EdgeGetSeg(ddcEdge, 0);
    if (!segment)
        return FALSE;
    // Every node is framed, even after one has failed.
    short index = 0;
    bool synced = true;
    // The call stands before the &&, so an earlier failure cannot skip it.
    for (CEdgeNode* node : Owner().DimensionNodes())
        synced = node->SyncSegment(segment, index++, ddcList) && synced;
    return synced;
}

BOOL CEdgePart::ReadElements()
{
    const dm::OwnedHandle unread = NewList(DMCLASS_CURSOR, CURSOR_LIST_FLAGS);
    if (!unread)
        return FALSE;
    for (CEdgeNode* node : Owner().DimensionNodes())
    {
        const DM_HANDLE cursor = node->Handle(NODEPROP_VALUE_CURSOR);
        if (!cursor)
            return FALSE;
        // NODE_HANDLE_ABSENT is a marker and no object, so it is ruled out before DM_ObjGetInfo is
        // asked. A zero handle has already failed above.
        const bool toRead = cursor != NODE_HANDLE_ABSENT && (DM_ObjGetInfo(cursor) & CURINFO_NEEDS_READ);
        if (toRead && DM_HandleListInsert(unread.Get(), -1, cursor) != 0)
            return FALSE;
    }
    // When no cursor needs reading, the method succeeds without a call to the server.
    return DM_HandleListGetCount(unread.Get()) == 0 || DM_CurRead(unread.Get()) == 0;
}

void CEdge::RefreshValues(WORD flags)
{
    for (CEdgeNode* node : DimensionNodes())
        node->ReadSelectionValues(flags);
    // The spans come last, so they rest on the counts as they stand after the reading.
    if (flags & EDGE_READ_SPANS)
        ComputeSpans();
}
