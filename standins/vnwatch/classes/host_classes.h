// The classes that the run time itself offers. They are ordinary components, defined in vnwatch.rc by class id.
#pragma once

#include <span>

#include "framework/framework.h"
#include "support/module.h"

std::span<const ComponentClass> HostClasses();

// Gives a host class its definition, its dispatch part, and instances and copies of its own type.
template <class Class, ClassId id>
class HostObject : public CComponent
{
public:
    HostObject(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
    {
        CreateDispatchPart();
        if (flags & OBJFLAG_CLASS)
            RegisterClass(ThisModule(), id);
    }

    static constexpr ComponentClass Entry() { return {id, OBJFLAG_CLASS, NewComponent<Class>}; }

    BOOL STDMETHODCALLTYPE CreateDefaultObject(DWORD*, int, IComponent** object) override
    {
        *object = NewComponent<Class>(0).Detach();
        return *object != nullptr;
    }
};
