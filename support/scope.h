// Guards that put state back when a scope ends, however it ends.
#pragma once

#include <utility>

// Base of classes whose objects are tied to their address or to a scope.
class Pinned
{
public:
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

protected:
    Pinned() = default;
    ~Pinned() = default;
};

// Runs an action at the end of the scope, unless dismissed.
template <class Action>
class [[nodiscard]] ScopeExit : Pinned
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}

    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }

    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

// Gives a variable another value for the length of the scope.
template <class T>
class [[nodiscard]] ScopedValue : Pinned
{
public:
    template <class U>
    ScopedValue(T& variable, U&& value) : m_variable(variable), m_saved(std::exchange(variable, std::forward<U>(value)))
    {
    }

    ~ScopedValue() { m_variable = std::move(m_saved); }

private:
    T& m_variable;
    T m_saved;
};
