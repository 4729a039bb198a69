#include "standins/vnwatch/core/deferred_deletion.h"

#include <vector>

#include "framework/component.h"

namespace
{
int g_depth = 0;
std::vector<IDeletableComponent*> g_waiting;
} // namespace

CoreCall::CoreCall()
{
    ++g_depth;
}

CoreCall::~CoreCall()
{
    // The call still counts here, so what a destructor releases joins the queue and a deep tree needs no deep stack.
    while (g_depth == 1 && !g_waiting.empty())
    {
        for (IDeletableComponent* component : std::exchange(g_waiting, {}))
            CompDelete(component);
    }
    --g_depth;
}

void DeleteWhenIdle(IDeletableComponent* component)
{
    const CoreCall call;
    g_waiting.push_back(component);
}
