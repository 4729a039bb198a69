#include "cube/class_table.h"

#include "cube/node/edge_node.h"
#include "cube/cube/cube.h"
#include "cube/cursor/cube_cursor.h"
#include "cube/query/remote_query.h"
#include "cube/session/session.h"

namespace
{
constexpr ComponentClass CLASSES[] = {
    {CLASSID_DATABASE_SESSION, OBJFLAG_CLASS | SESSION_OBJECT_FLAGS, NewComponent<CDatabaseSession>},
    {CLASSID_REMOTE_QUERY, OBJFLAG_CLASS, NewComponent<CRemoteQuery>},
    {CLASSID_CUBE, OBJFLAG_CLASS, NewComponent<CCube>},
    {CLASSID_EDGE, OBJFLAG_CLASS, NewComponent<CEdge>},
    {CLASSID_EDGE_NODE, OBJFLAG_CLASS, NewComponent<CEdgeNode>},
    {CLASSID_CUBE_CURSOR, OBJFLAG_CLASS, NewComponent<CCubeCursor>},
};
} // namespace

std::span<const ComponentClass> CubeClasses()
{
    return CLASSES;
}
