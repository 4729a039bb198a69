// Passes every operation of IComponent on to the same slot of a core object. Without a core, each answers 0.
// An operation may destroy the object, so nothing here touches it after the call.
#pragma once

#include "include/host.h"
#include "support/com_ptr.h"

class CCoreForwarder : public IDeletableComponent
{
public:
    // clang-format off
#define VN_FORWARD(Result, Name, parameters, arguments) \
    Result STDMETHODCALLTYPE Name parameters override { return m_core ? m_core->Name arguments : 0; }

    VN_FORWARD(BOOL, Edit, (), ())
    VN_FORWARD(BOOL, Op4, (), ())
    VN_FORWARD(BOOL, Execute, (ULONG_PTR action), (action))
    VN_FORWARD(BOOL, Op6, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, CreateInstance, (DWORD* flags, IComponent** object), (flags, object))
    VN_FORWARD(BOOL, Copy, (DWORD* flags, IComponent** object), (flags, object))
    VN_FORWARD(BOOL, NotifyChanged, (IComponent* listener, DWORD code, DWORD mask), (listener, code, mask))
    VN_FORWARD(BOOL, HandleEvent, (EventRecord* event), (event))
    VN_FORWARD(BOOL, MoveTo, (IComponent* newOwner, WORD position), (newOwner, position))
    VN_FORWARD(BOOL, Delete, (ULONG_PTR flag), (flag))
    VN_FORWARD(BOOL, Open, (ULONG_PTR argument), (argument))
    VN_FORWARD(BOOL, Close, (ULONG_PTR flag), (flag))
    VN_FORWARD(BOOL, ReleaseResources, (), ())
    VN_FORWARD(DWORD, GetFlags, (), ())
    VN_FORWARD(BOOL, SetFlags, (DWORD mask, BOOL on), (mask, on))
    VN_FORWARD(DWORD, GetEventMask, (), ())
    VN_FORWARD(BOOL, Op19, (), ())
    VN_FORWARD(BOOL, Op20, (), ())
    VN_FORWARD(BOOL, Op21, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, GetString, (UINT which, const char** text), (which, text))
    VN_FORWARD(BOOL, GetBitmap, (HBITMAP* bitmap, ULONG_PTR reserved), (bitmap, reserved))
    VN_FORWARD(BOOL, Op24, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, GetResourceHandle, (HINSTANCE* instance), (instance))
    VN_FORWARD(BOOL, GetCapabilities, (DWORD mask, int* capabilities), (mask, capabilities))
    VN_FORWARD(BOOL, GetModuleObject, (IComponent** module), (module))
    VN_FORWARD(BOOL, SetModuleObject, (IComponent* module), (module))
    VN_FORWARD(BOOL, Op29, (ULONG_PTR a, ULONG_PTR b), (a, b))
    VN_FORWARD(BOOL, GetClassID, (GUID* id), (id))
    VN_FORWARD(BOOL, Op31, (), ())
    VN_FORWARD(BOOL, GetParent, (IComponent** parent), (parent))
    VN_FORWARD(BOOL, GetClass, (IComponent** classObject), (classObject))
    VN_FORWARD(BOOL, Op34, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op35, (ULONG_PTR a, ULONG_PTR b), (a, b))
    VN_FORWARD(BOOL, GetOwner, (IComponent** owner), (owner))
    VN_FORWARD(BOOL, Op37, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op38, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))
    VN_FORWARD(BOOL, Op39, (IComponent** core), (core))
    VN_FORWARD(BOOL, Op40, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op41, (), ())
    VN_FORWARD(BOOL, Op42, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op43, (), ())
    VN_FORWARD(BOOL, Load, (IStream* stream, ULONG_PTR a, ULONG_PTR b), (stream, a, b))
    VN_FORWARD(BOOL, InitNew, (), ())
    VN_FORWARD(BOOL, Save, (IStream* stream), (stream))
    VN_FORWARD(BOOL, Op47, (), ())
    VN_FORWARD(BOOL, Op48, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op49, (ULONG_PTR a), (a))
    VN_FORWARD(WORD, GetCount, (UINT kind), (kind))
    VN_FORWARD(BOOL, Op51, (ULONG_PTR a, ULONG_PTR b), (a, b))
    VN_FORWARD(BOOL, FindById, (UINT kind, ULONG_PTR id, WORD* index), (kind, id, index))
    VN_FORWARD(BOOL, FindByName, (UINT kind, const char* name, WORD* index), (kind, name, index))
    VN_FORWARD(BOOL, Op54, (ULONG_PTR a, ULONG_PTR b), (a, b))
    VN_FORWARD(BOOL, GetById, (UINT kind, ULONG_PTR id, void** item), (kind, id, item))
    VN_FORWARD(BOOL, GetAt, (UINT kind, WORD index, void** item), (kind, index, item))
    VN_FORWARD(BOOL, GetByName, (UINT kind, const char* name, void** item), (kind, name, item))
    VN_FORWARD(BOOL, SetById, (UINT kind, ULONG_PTR id, PropValue* value), (kind, id, value))
    VN_FORWARD(BOOL, SetAt, (UINT kind, WORD index, PropValue* value), (kind, index, value))
    VN_FORWARD(BOOL, SetByName, (UINT kind, const char* name, PropValue* value), (kind, name, value))
    VN_FORWARD(BOOL, InsertAt, (UINT kind, WORD index, ULONG_PTR reserved, void* item), (kind, index, reserved, item))
    VN_FORWARD(BOOL, RemoveAt, (UINT kind, WORD index), (kind, index))
    VN_FORWARD(BOOL, RemoveAll, (UINT kind), (kind))
    VN_FORWARD(BOOL, MoveItem, (UINT kind, WORD from, WORD to), (kind, from, to))
    VN_FORWARD(BOOL, Op65, (ULONG_PTR a, ULONG_PTR b), (a, b))
    VN_FORWARD(BOOL, Op66, (UINT kind, ULONG_PTR id, void** item), (kind, id, item))
    VN_FORWARD(BOOL, GetIdAt, (UINT kind, WORD index, ItemId* id), (kind, index, id))
    VN_FORWARD(BOOL, Op68, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))
    VN_FORWARD(BOOL, Op69, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))
    VN_FORWARD(BOOL, Op70, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))
    VN_FORWARD(BOOL, GetItemFlags, (UINT kind, WORD index, WORD* flags), (kind, index, flags))
    VN_FORWARD(BOOL, Op72, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))
    VN_FORWARD(BOOL, SetItemFlags, (UINT kind, WORD index, WORD flags), (kind, index, flags))
    VN_FORWARD(BOOL, Op74, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d), (a, b, c, d))
    VN_FORWARD(BOOL, Op75, (), ())
    VN_FORWARD(BOOL, Op76, (ULONG_PTR a), (a))
    VN_FORWARD(BOOL, Op77, (ULONG_PTR a, ULONG_PTR b, ULONG_PTR c), (a, b, c))

#undef VN_FORWARD
    // clang-format on

protected:
    ~CCoreForwarder() = default;

    ComPtr<IComponent> m_core;
};
