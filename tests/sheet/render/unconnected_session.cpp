// For the tests that need no server: a session that never connects. The add-in's own session, once it is in the
// library, is linked in its place.
#include "sheet/session/session.h"

BOOL CAddInSession::InitSession()
{
    return FALSE;
}

BOOL CAddInSession::ConnectSession()
{
    return FALSE;
}

void CAddInSession::SetHostReady(int on)
{
    hostReady = on;
}

int CAddInSession::GetAttachedDatabaseCount()
{
    return -1;
}

BOOL CAddInSession::GetAttachedDatabase(int, std::string& out, BOOL)
{
    out.clear();
    return FALSE;
}

BOOL CAddInSession::IsAttached(std::string_view)
{
    return FALSE;
}

BOOL CAddInSession::AttachDatabase(std::string_view, BOOL)
{
    return FALSE;
}

BOOL CAddInSession::FindMeasure(std::string_view, std::string& label, std::string& database, int& flag)
{
    label.clear();
    database.clear();
    flag = 0;
    return FALSE;
}

IComponent* CAddInSession::GetDictionaryObject(std::string_view)
{
    return nullptr;
}

void CAddInSession::RunBridgeCache() {}
