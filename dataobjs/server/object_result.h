// Turns the server's description of an object, a TAG_OBJECT group, into a data object.
// The command's cursor must stand on the group's count, where SeekTag puts it.
#pragma once

#include <functional>

#include "dataobjs/server/command.h"

// Fills *object, which keeps its name. When that is null, the caller receives a new object of the kind described.
BOOL ObjectFromResult(CServerCommand& command, IComponent** object);

// A new object; null on failure.
ComPtr<IComponent> ObjectFromResult(CServerCommand& command);

// Lends `take` a new object for each such group of the answer. Fails, with an error each, when some give none.
BOOL ForEachObjectInResult(CServerCommand& command, const std::function<void(IComponent*)>& take);
