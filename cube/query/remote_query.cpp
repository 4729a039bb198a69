#include "cube/query/remote_query.h"

#include "cube/module.h"
#include "cube/query/query_part.h"

CRemoteQuery::CRemoteQuery(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE),
      m_query(AddPart<CRemoteQueryPart>(*this, IID_IRemoteQuery))
{
    CreateDispatchPart();
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_REMOTE_QUERY);
        AddAutomationPart();
    }
}

BOOL CRemoteQuery::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CRemoteQuery>(0, flags, object);
}

BOOL CRemoteQuery::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CRemoteQuery>(0, flags, object);
}

BOOL CRemoteQuery::ReleaseResources()
{
    m_query.ForgetColumnNames();
    return CComponent::ReleaseResources();
}

BOOL CRemoteQuery::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

BOOL CRemoteQuery::GetClassID(GUID* id)
{
    *id = CLSID_RemoteQuery;
    return TRUE;
}
