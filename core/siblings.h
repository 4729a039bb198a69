// The libraries built on the core, as far as the life of a task concerns them.
#pragma once

#include "include/vncore_unchecked.h"

namespace core
{

bool SiblingsAcceptTask(DM_HANDLE task);
bool SiblingsLetTaskGo(DM_HANDLE task);
void TellSiblingsTaskIsGoing(DM_HANDLE task);

} // namespace core
