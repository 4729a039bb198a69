// ComPtr owns one reference to an interface. A raw interface pointer is always a borrowed one.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>
#include <utility>

template <class Interface>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(const ComPtr& other) : ComPtr(Share(other.m_object)) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over a reference that the caller was given.
    static ComPtr Adopt(Interface* object)
    {
        ComPtr result;
        result.m_object = object;
        return result;
    }

    // Takes a new reference to a borrowed object.
    static ComPtr Share(Interface* object)
    {
        if (object)
            object->AddRef();
        return Adopt(object);
    }

    // Null when `object` is null or lacks the interface.
    static ComPtr Query(IUnknown* object, REFIID id)
    {
        void* found = nullptr;
        if (!object || FAILED(object->QueryInterface(id, &found)))
            return nullptr;
        return Adopt(static_cast<Interface*>(found));
    }

    Interface* Get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    Interface& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ComPtr&) const = default;

    // For an out parameter that receives a reference.
    Interface** Put()
    {
        Reset();
        return &m_object;
    }

    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Hands the reference to the caller.
    Interface* Detach() { return std::exchange(m_object, nullptr); }

    void Reset()
    {
        // The release may call back into the holder, which must find the pointer already null.
        if (Interface* object = Detach())
            object->Release();
    }

private:
    Interface* m_object = nullptr;
};
