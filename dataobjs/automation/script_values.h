// Conversions of the arguments and results that several adapters share.
#pragma once

#include <string>

#include "framework/framework.h"
#include "support/ole_values.h"
#include "support/text.h"

// A new reference for the script; null for no object.
inline IDispatch* ScriptObject(IComponent* object)
{
    return ComPtr<IDispatch>::Query(object, IID_IDispatch).Detach();
}

// A new BSTR for the script; null for no text.
inline BSTR ScriptText(const char* text)
{
    return text ? MakeBstr(text).Detach() : nullptr;
}

// A copy, because all calls of VarToString share one buffer.
inline std::string TextArgument(const VARIANT* value)
{
    return std::string(TextOrEmpty(VarToString(value)));
}

inline std::string SeparatorArgument(const VARIANT* value)
{
    const std::string separator = TextArgument(value);
    return separator.empty() ? "\r\n" : separator;
}

// Calls an operation of the instance's interface; 0 when the instance is of another class.
// The reference held meanwhile lets the operation remove the instance from its owner.
template <class Interface, class... Parameters, class... Arguments>
BOOL CallOn(IComponent* instance, BOOL (STDMETHODCALLTYPE Interface::*operation)(Parameters...), Arguments... arguments)
{
    const ComPtr<Interface> target = QueryAs<Interface>(instance);
    return target ? (target.Get()->*operation)(arguments...) : FALSE;
}

// The result of an operation whose last argument receives a lent object.
template <class Operation, class... Arguments>
IDispatch* LentObjectFrom(IComponent* instance, Operation operation, Arguments... arguments)
{
    IComponent* object = nullptr;
    return CallOn(instance, operation, arguments..., &object) ? ScriptObject(object) : nullptr;
}

// The same for an object that the caller is to own.
template <class Operation, class... Arguments>
IDispatch* NewObjectFrom(IComponent* instance, Operation operation, Arguments... arguments)
{
    ComPtr<IComponent> object;
    return CallOn(instance, operation, arguments..., object.Put()) ? ScriptObject(object.Get()) : nullptr;
}

template <class Operation, class... Arguments>
BSTR LentTextFrom(IComponent* instance, Operation operation, Arguments... arguments)
{
    const char* text = nullptr;
    return CallOn(instance, operation, arguments..., &text) ? ScriptText(text) : nullptr;
}

template <class Operation, class... Arguments>
BSTR NewTextFrom(IComponent* instance, Operation operation, Arguments... arguments)
{
    Bstr text;
    return CallOn(instance, operation, arguments..., text.Put()) ? text.Detach() : nullptr;
}
