// The one way in which components send a window message to a Guide control, so that a serious error that the control
// leaves on the error stack reaches the user, and a minor one is dropped.
#pragma once

#include <windows.h>

// `file` and `line` name the sender in the report. Answers what the control answered.
LRESULT SendGuideMessage(HWND guide, UINT message, WPARAM wParam, LPARAM lParam, const char* file, int line);
