// CDatabaseList owns databases as its children, and keeps the listed ones in order of use.
#pragma once

#include <vector>

#include "framework/framework.h"

class CDatabaseList : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_NO_INSTANCES | OBJFLAG_CONTAINER;

    CDatabaseList(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE Edit() override;
    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE InsertAt(UINT kind, WORD index, ULONG_PTR reserved, void* item) override;
    BOOL STDMETHODCALLTYPE RemoveAt(UINT kind, WORD index) override;

private:
    class CDatabaseListIface;

    // The child index of entry n of the order; INDEX_END when there is none.
    WORD ChildIndexOf(size_t n);
    BOOL FireCurrentChanged(WORD childIndex);

    std::vector<IComponent*> m_order; // children, the current one first
};
