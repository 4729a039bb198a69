// The table of task slots. Entry 0 is no task: it heads the chain of free slots, which is last in, first out.
#pragma once

#include "include/vncore_records.h"

namespace core
{

// The `hostTask` of the process's own task.
constexpr DWORD THIS_PROCESS = 1;

constexpr WORD USAGE_REGISTERED = 1;

void ChainFreeSlots();
int TakeFreeSlot(); // 0 when none is left
void ReturnSlot(int slot);

TASK_REC_struct& TaskInSlot(int slot);

// Null when the process has no task.
TASK_REC_struct* TaskOfThisProcess();

} // namespace core
