// Reading a hierarchy's name among a program's arguments.
#pragma once

#include "standins/server/engine/model.h"

namespace server
{
// Null for an empty name and for NONE.
inline const Hierarchy* OptionalHierarchy(const Dimension& dimension, std::string_view name)
{
    if (name.empty() || SameName(name, "NONE"))
        return nullptr;
    return &RequireNamed(dimension.hierarchies, name, "a hierarchy of " + dimension.name);
}

inline const Hierarchy& RequireHierarchy(const Dimension& dimension, std::string_view name)
{
    return RequireNamed(dimension.hierarchies, name, "a hierarchy of " + dimension.name);
}

inline MemberList TopMembers(const Dimension& dimension, const Hierarchy* hierarchy)
{
    return hierarchy && !hierarchy->children.empty() ? hierarchy->Tops() : dimension.All();
}

// Each before its children.
inline MemberList AllMembers(const Dimension& dimension, const Hierarchy* hierarchy)
{
    return hierarchy ? hierarchy->Walk(hierarchy->Tops()) : dimension.All();
}
} // namespace server
