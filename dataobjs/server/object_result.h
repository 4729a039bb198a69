// Turns the server's description of an object, a TAG_OBJECT group, into a data object.
// The command's cursor must stand on the group's count, where SeekTag puts it.
#pragma once

#include "dataobjs/server/command.h"

// Fills *object, which keeps its name. When that is null, the caller receives a new object of the kind described.
BOOL ObjectFromResult(CServerCommand& command, IComponent** object);

// A new object; null on failure.
ComPtr<IComponent> ObjectFromResult(CServerCommand& command);
