// The host program's side of XLCALL32.DLL. Add-ins never see it.
#pragma once

#include "standins/spreadsheet/xlcall.h"

using XLCallHandler = int (*)(void* host, int function, LPXLOPER result, int count, LPXLOPER arguments[]);

// Every call goes to `handler` from now on; without one, every call fails.
extern "C" void WINAPI XLCallSetHost(XLCallHandler handler, void* host);
