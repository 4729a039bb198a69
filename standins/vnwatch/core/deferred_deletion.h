// A component whose last reference goes during a call of the run time is destroyed when the outermost call returns.
#pragma once

#include "include/host.h"
#include "support/scope.h"

// Marks a call that may release objects. It must be the first local, since its end may destroy the callee.
class [[nodiscard]] CoreCall : Pinned
{
public:
    CoreCall();
    ~CoreCall();
};

void DeleteWhenIdle(IDeletableComponent* component);
