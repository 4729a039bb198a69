#include "core/siblings.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "support/module.h"

namespace core
{
namespace
{

struct Sibling
{
    HINSTANCE instance = nullptr;
    UINT_PTR reserved = 0;
    DMTaskRegisterProc onRegister = nullptr;
    DMTaskEventProc onEvent = nullptr;
};

Sibling services;
Sibling model;
Sibling grid;

struct ContextLibrary
{
    HINSTANCE instance = nullptr;
    std::array<UINT_PTR, 3> reserved{};
};

ContextLibrary context;

// Each builds on those before it, so a task starts in this order and ends in the reverse.
constexpr std::array BOTTOM_UP = {&services, &model, &grid};

DMTaskEventProc Register(Sibling& sibling, const Sibling& registration)
{
    sibling = registration.instance ? registration : Sibling{};
    return sibling.onEvent;
}

} // namespace

bool SiblingsAcceptTask(DM_HANDLE task)
{
    return std::ranges::all_of(
        BOTTOM_UP, [task](const Sibling* sibling) { return !sibling->onRegister || sibling->onRegister(task) == 0; });
}

bool SiblingsLetTaskGo(DM_HANDLE task)
{
    return std::ranges::all_of(std::views::reverse(BOTTOM_UP), [task](const Sibling* sibling) {
        return !sibling->onEvent || sibling->onEvent(task, TRUE) != 0;
    });
}

void TellSiblingsTaskIsGoing(DM_HANDLE task)
{
    for (const Sibling* sibling : std::views::reverse(BOTTOM_UP))
    {
        if (sibling->onEvent)
            sibling->onEvent(task, FALSE);
    }
}

} // namespace core

using namespace core;

DMTaskEventProc WINAPI BDM_RegisterVDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent)
{
    return Register(services, {instance, reserved, onRegister, onEvent});
}

DMTaskEventProc WINAPI BDM_RegisterEDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent)
{
    return Register(model, {instance, reserved, onRegister, onEvent});
}

DMTaskEventProc WINAPI BDM_RegisterDDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent)
{
    return Register(grid, {instance, reserved, onRegister, onEvent});
}

UINT_PTR WINAPI BDM_RegisterVDC(HINSTANCE instance, UINT_PTR reserved1, UINT_PTR reserved2, UINT_PTR reserved3)
{
    context = instance ? ContextLibrary{instance, {reserved1, reserved2, reserved3}} : ContextLibrary{};
    return context.reserved.back();
}

HINSTANCE WINAPI BDM_GetBDMInstance()
{
    return ThisModule();
}

HINSTANCE WINAPI BDM_GetVDMInstance()
{
    return services.instance;
}

HINSTANCE WINAPI BDM_GetEDMInstance()
{
    return model.instance;
}

HINSTANCE WINAPI BDM_GetDDMInstance()
{
    return grid.instance;
}

HINSTANCE WINAPI BDM_GetVDCInstance()
{
    return context.instance;
}
