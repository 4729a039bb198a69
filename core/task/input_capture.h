// Swallows the user's mouse and keyboard input, behind a wait cursor, while a task waits.
#pragma once

#include "include/vncore_records.h"

namespace core
{

void RemoveInputHooks(TASK_REC_struct& task);

} // namespace core
