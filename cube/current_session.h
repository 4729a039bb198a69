// The session that the host names as the current database, and the library's copy of its handles.
#pragma once

#include "include/cube/session.h"
#include "support/com_ptr.h"

// Shared by the whole cube family, and refreshed whenever one of its objects is made.
extern SessionHandles CurrentSessionHandles;

// Lent; null when the host has no current database.
IComponent* CurrentDatabase();
ComPtr<IDatabaseSession> CurrentSession();

// Without a current database it fails, and leaves the record as it is.
BOOL ReadSessionHandles(SessionHandles* handles);

// Reads CurrentSessionHandles again when its task or database is 0.
BOOL EnsureDataHandles();
