// Handing an edge's nodes to a Guide control, and taking the values back that it has evaluated.
#include "include/cube/guide.h"

#include "cube/edge/edge_part.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "framework/guide_message.h"

namespace
{
void Send(HWND guide, UINT message, WPARAM wParam, int line = __builtin_LINE())
{
    SendGuideMessage(guide, message, wParam, 0, "vnedge", line);
}

void ChooseEdge(HWND guide, short edgeCode)
{
    Send(guide, GUIDE_CHOOSE_EDGE, edgeCode);
    Send(guide, GUIDE_CHOOSE_SEGMENT, 1);
}
} // namespace

BOOL CEdgePart::GuideInitialize(HWND guide, short edgeCode)
{
    // A node that fails does not keep the control from the nodes after it.
    ChooseEdge(guide, edgeCode);
    WPARAM shown = 0;
    bool loaded = true;
    for (IComponent* child : CompChildren(&Owner()))
    {
        const ComPtr<IEdgeNode> node = QueryAs<IEdgeNode>(child);
        if (!node)
        {
            loaded = false;
            continue;
        }
        if (node->GetAggregateRole() == AGGREGATE_ROLE_UNNAMED)
            continue;
        Send(guide, GUIDE_CHOOSE_NODE, ++shown);
        loaded = node->GuideLoadSelection(guide) && loaded;
    }
    return loaded;
}

void CEdge::GuideShowValues(HWND guide, short edgeCode, WORD flags)
{
    ChooseEdge(guide, edgeCode);
    WPARAM shown = 0;
    for (CEdgeNode* node : DimensionNodes())
    {
        Send(guide, GUIDE_CHOOSE_NODE, ++shown);
        node->ReadGuideSelection(guide, flags);
    }
    if (flags & EDGE_READ_SPANS)
        ComputeSpans();
}
