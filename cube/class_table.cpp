#include "cube/class_table.h"

#include "cube/node/edge_node.h"
#include "cube/query/remote_query.h"
#include "cube/session/session.h"

namespace
{
constexpr ComponentClass CLASSES[] = {
    {CLASSID_EDGE_NODE, OBJFLAG_CLASS | NODE_OBJECT_FLAGS, NewComponent<CEdgeNode>},
    {CLASSID_DATABASE_SESSION, OBJFLAG_CLASS | SESSION_OBJECT_FLAGS, NewComponent<CDatabaseSession>},
    {CLASSID_REMOTE_QUERY, OBJFLAG_CLASS, NewComponent<CRemoteQuery>},
};
} // namespace

std::span<const ComponentClass> CubeClasses()
{
    return CLASSES;
}
