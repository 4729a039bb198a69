// How a script method reaches the instance that it acts on.
#pragma once

#include <type_traits>

#include "framework/interface_map.h"

// Answers 0 or null for an instance that lacks the interface.
template <class Result, class Interface, class... Parameters>
Result CallOn(IComponent* instance, Result (STDMETHODCALLTYPE Interface::*operation)(Parameters...),
              std::type_identity_t<Parameters>... arguments)
{
    const ComPtr<Interface> target = QueryAs<Interface>(instance);
    return target ? (target.Get()->*operation)(arguments...) : Result{};
}
