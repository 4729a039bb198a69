// CObjectIterator lists objects of one database. Its copies share the server's answer, each with a position of its own.
#pragma once

#include <memory>

#include "framework/framework.h"

class CObjectIterator : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_NO_INSTANCES | OBJFLAG_NO_PERSISTENCE;

    CObjectIterator(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

private:
    class CObjectIteratorIface;
    class CIteratorResult;
    using CIteratorResultRef = std::shared_ptr<CIteratorResult>;

    CIteratorResultRef m_result; // null before the first Execute
};
