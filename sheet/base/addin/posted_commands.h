// Work that only a command may do. A worksheet function notes its request and posts the first command of the add-in's
// menu, which then serves the request instead of opening the wizard.
#pragma once

#include <windows.h>

// Serves what was requested. False when there was nothing.
bool ServePostedRequests();

extern "C" {
// These three answer 0, and request nothing, when the add-in has no menu.
int WINAPI fPostManualCalc();
int WINAPI fPostDoubleClick();
int WINAPI fPostDisbableDoubleClick();

// Has Excel recalculate once it is idle.
int WINAPI fPostCalculate();

int WINAPI fSetManualCalc();

// For the active sheet.
int WINAPI fEnableDoubleClick();
int WINAPI fDisableDoubleClick();
}
