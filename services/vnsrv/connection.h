// A task's connection through the network layer, and the identity with which it is made.
// A function that fails leaves its reason in the control block's `lastError`.
#pragma once

#include "services/vnsrv/library.h"

namespace vdm
{

// Connects in the way that the block's `connectKind` names.
bool Connect(VDM_CTRL_struct& control, const char* connectText, WORD securityLevel);

// Closes the connection if it is this library's to close, and ends the task's use of the network layer.
void LeaveNetwork(VDM_CTRL_struct& control);

void ForgetIdentity(VDM_CTRL_struct& control);

short MapNetError(int code);

// Tells the personal server to end, and waits until it has. Answers the number of errors pushed.
short ShutdownPersonalServer(DMRec* database);

} // namespace vdm
