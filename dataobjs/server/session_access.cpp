#include "dataobjs/server/session_access.h"

#include "framework/properties.h"
#include "include/dataobjs/dimension.h"

IComponent* CurrentSessionObject()
{
    IEnvironment* environment = HostEnvironment();
    IComponent* session = nullptr;
    return environment && environment->GetCurrentDatabase(&session) ? session : nullptr;
}

ComPtr<IDatabaseSession> CurrentSession()
{
    return QueryAs<IDatabaseSession>(CurrentSessionObject());
}

bool IsServerRemote()
{
    return CompShort(CurrentSessionObject(), SESSPROP_SERVER_TYPE) != SERVER_TYPE_PERSONAL;
}

BOOL ResetSessionDimension(const char* name)
{
    const ComPtr<IDatabaseSession> session = CurrentSession();
    DM_HANDLE dimension = 0;
    return session && session->RegisterDimension(name, &dimension) && session->AddDimensionValues(dimension, 0);
}

BOOL ClearMeasureDim()
{
    ResetSessionDimension(MEASURE_DIMENSION_NAME);
    return TRUE;
}

HostNotReady::HostNotReady()
{
    if (IHostApplication* application = HostApplication())
        application->SetReady(FALSE);
}

HostNotReady::~HostNotReady()
{
    if (IHostApplication* application = HostApplication())
        application->SetReady(TRUE);
}
