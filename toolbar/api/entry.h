// How an exported function reaches its bar or control, and holds it for the length of the call.
#pragma once

#include <functional>

#include "toolbar/bar/toolbar.h"

namespace bars
{
template <class Action>
auto WithBar(HWND window, Action action)
{
    using Result = std::invoke_result_t<Action, TBOBJECT&>;
    return Guarded([&] {
        const ToolbarPtr bar = TBOBJECT::FromWindow(window);
        return bar ? action(*bar) : Result();
    });
}

template <class Action>
auto WithControl(HWND window, DWORD id, Action action)
{
    using Result = std::invoke_result_t<Action, TBOBJECT&, const ControlPtr&>;
    return WithBar(window, [&](TBOBJECT& bar) {
        const ControlPtr control = bar.Find(id);
        return control ? action(bar, control) : Result();
    });
}

// Calls one operation of the control.
template <class Operation, class... Arguments>
auto CallControl(HWND window, DWORD id, Operation operation, Arguments... arguments)
{
    return WithControl(window, id, [&](TBOBJECT&, const ControlPtr& control) {
        return std::invoke(operation, *control, arguments...);
    });
}
} // namespace bars
