// Connection and databases through the macro API. None of these makes the session object; MakeConnection does.
#include "sheet/api/macro_api.h"
#include "sheet/session/session.h"

extern "C" int WINAPI VNConnect(int prompt)
{
    return MakeConnection(prompt);
}

extern "C" int WINAPI VNDisconnect()
{
    CAddInSession* const session = Session();
    // Having no session counts as success, since there is nothing to disconnect.
    return !session || session->DisconnectSession();
}

extern "C" int WINAPI VNDatabaseAttach(const char* database)
{
    CAddInSession* const session = Session();
    // A null name is passed on as an empty one.
    return session && session->AttachDatabase(database ? database : "", ChangeLogging::Logged) ? 1 : 0;
}

extern "C" int WINAPI VNDatabaseDetach(const char* database)
{
    CAddInSession* const session = Session();
    if (!session || !session->DetachDatabase(database ? database : "", nullptr, ChangeLogging::Logged, 0))
        return 0;
    // Cached values may come from the database just detached, so the cache is emptied, but only
    // once the detach has succeeded.
    session->ClearDimensionValueCache();
    return 1;
}
