// The host's current database session, through which all of the library reaches the server.
#pragma once

#include "framework/module_app.h"
#include "include/cube/session.h"

// Lent; null before the host has made a session.
IComponent* CurrentSessionObject();
ComPtr<IDatabaseSession> CurrentSession();

// False when the server runs on this machine.
bool IsServerRemote();

// Makes the session forget its copy of the dimension's values.
BOOL ResetSessionDimension(const char* name);

// For after the server's list of measures has changed. Always answers TRUE.
BOOL ClearMeasureDim();

// Tells the host that it is not ready, for the length of the scope.
class [[nodiscard]] HostNotReady : Pinned
{
public:
    HostNotReady();
    ~HostNotReady();
};
