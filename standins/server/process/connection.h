// One client's conversation with the server.
#pragma once

#include <windows.h>

#include "standins/server/engine/host.h"

namespace server
{
// Returns when the client has gone. Ends the process when the client asks for that.
void ServeConnection(HANDLE pipe, Host& host);
} // namespace server
