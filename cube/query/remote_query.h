// The remote query as a component. Its IRemoteQuery part (query_part.h) holds the statement and does the work.
#pragma once

#include "framework/component.h"

class CRemoteQueryPart;

class CRemoteQuery : public CComponent
{
public:
    CRemoteQuery(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE ReleaseResources() override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

private:
    void AddAutomationPart();

    CRemoteQueryPart& m_query;
};
