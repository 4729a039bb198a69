// How a module or a component hands out its interfaces: one table that answers QueryInterface and keeps the count,
// and a small part for each interface.
#pragma once

#include <vector>

#include "include/host.h"
#include "support/com_ptr.h"
#include "support/scope.h"

bool IsEqualGuid16(REFGUID left, REFGUID right);

// The interface of `object` by the id that its declaration names; null when there is none.
template <class Interface>
ComPtr<Interface> QueryAs(IUnknown* object)
{
    return ComPtr<Interface>::Query(object, Interface::kIid);
}

// Starts with one reference and deletes itself with the last.
class CInterfaceMap : public IUnknown, Pinned
{
public:
    explicit CInterfaceMap(IUnknown* outer = nullptr) : m_controller(outer ? outer : this) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    virtual void STDMETHODCALLTYPE Destroy(UINT flags);
    virtual ~CInterfaceMap() = default;

    // Takes no reference, and keeps the id by its address. Of two entries with one id, the first wins.
    BOOL Add(REFIID id, IUnknown* object);
    BOOL Add(IID&& id, IUnknown* object) = delete;
    BOOL Remove(REFIID id);

    // The map keeps a reference on the inner object, and asks it for the ids that it does not list itself.
    BOOL AddAggregate(IUnknown* inner);

    IUnknown* ControllingUnknown() const { return m_controller; }

protected:
    LONG m_references = 1;

private:
    struct Entry
    {
        const IID* id;
        IUnknown* object;
    };

    std::vector<Entry>::const_iterator Find(REFIID id) const;

    IUnknown* m_controller;
    std::vector<Entry> m_entries;
    std::vector<ComPtr<IUnknown>> m_aggregates;
};

// Base of the object that stands for one interface of its owner. It shares the owner's identity and count, and is
// deleted by the owner. A derived class adds the interface's own operations:
//
//     class CounterPart : public InterfacePart<ICounter, CCounter>
//     {
//     public:
//         using InterfacePart::InterfacePart;
//         BOOL STDMETHODCALLTYPE Step(long by) override { return Owner().Step(by); }
//     };
template <class Interface, class OwnerClass>
class InterfacePart : public Interface, Pinned
{
public:
    InterfacePart(CInterfaceMap& map, OwnerClass& owner) : m_map(map), m_owner(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) final
    {
        return m_map.QueryInterface(id, object);
    }

    ULONG STDMETHODCALLTYPE AddRef() final { return m_map.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_map.Release(); }

    // Takes the slot after the interface's last. A virtual destructor takes two, so it comes behind.
    virtual void STDMETHODCALLTYPE Destroy(UINT flags)
    {
        if (flags & DESTROY_FREE_MEMORY)
            delete this;
        else
            this->~InterfacePart();
    }

    virtual ~InterfacePart() = default;

    OwnerClass& Owner() const { return m_owner; }

private:
    CInterfaceMap& m_map;
    OwnerClass& m_owner;
};
