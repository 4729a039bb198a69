/*
 * Asks the host for the current database each time a session is wanted, and keeps only the
 * session's handles, in one shared record that is read again when its task or database is 0.
 */
#include "cube/current_session.h"

#include "framework/module_app.h"

SessionHandles CurrentSessionHandles;

IComponent* CurrentDatabase()
{
    IEnvironment* environment = HostEnvironment();
    IComponent* database = nullptr;
    return environment && environment->GetCurrentDatabase(&database) ? database : nullptr;
}

ComPtr<IDatabaseSession> CurrentSession()
{
    return QueryAs<IDatabaseSession>(CurrentDatabase());
}

BOOL ReadSessionHandles(SessionHandles* handles)
{
    const ComPtr<IDatabaseSession> session = CurrentSession();
    return session && session->GetHandles(handles);
}

BOOL EnsureDataHandles()
{
    return (CurrentSessionHandles.task && CurrentSessionHandles.database) || ReadSessionHandles(&CurrentSessionHandles);
}
