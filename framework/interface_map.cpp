#include "framework/interface_map.h"

#include <algorithm>
#include <cstring>

bool IsEqualGuid16(REFGUID left, REFGUID right)
{
    return std::memcmp(&left, &right, sizeof(GUID)) == 0;
}

HRESULT CInterfaceMap::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;

    IUnknown* answer = nullptr;
    if (IsEqualGuid16(id, IID_IUnknown))
        answer = this;
    else if (const auto entry = Find(id); entry != m_entries.end())
        answer = entry->object;

    if (answer)
    {
        answer->AddRef();
        *object = answer;
        return S_OK;
    }
    for (const ComPtr<IUnknown>& inner : m_aggregates)
    {
        if (inner->QueryInterface(id, object) == S_OK)
            return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG CInterfaceMap::AddRef()
{
    return ++m_references;
}

ULONG CInterfaceMap::Release()
{
    const LONG remaining = --m_references;
    if (remaining == 0)
        Destroy(DESTROY_FREE_MEMORY);
    return remaining;
}

void CInterfaceMap::Destroy(UINT flags)
{
    if (flags & DESTROY_FREE_MEMORY)
        delete this;
    else
        this->~CInterfaceMap();
}

BOOL CInterfaceMap::Add(REFIID id, IUnknown* object)
{
    m_entries.push_back({&id, object});
    return TRUE;
}

BOOL CInterfaceMap::Remove(REFIID id)
{
    const auto entry = Find(id);
    if (IsEqualGuid16(id, IID_IUnknown) || entry == m_entries.end())
        return FALSE;
    m_entries.erase(entry);
    return TRUE;
}

BOOL CInterfaceMap::AddAggregate(IUnknown* inner)
{
    m_aggregates.push_back(ComPtr<IUnknown>::Share(inner));
    return TRUE;
}

std::vector<CInterfaceMap::Entry>::const_iterator CInterfaceMap::Find(REFIID id) const
{
    return std::ranges::find_if(m_entries, [&](const Entry& entry) { return IsEqualGuid16(*entry.id, id); });
}
