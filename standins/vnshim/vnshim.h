// Helpers that make, run and write out selections (VNSHIM.DLL). They are exported as `_DMCreateScriptSel@12` and so on.
#pragma once

#include <ole2.h>

#include "include/vncore.h"

extern "C" {
// A new selection that the script defines, on the task's server database.
DM_HANDLE WINAPI DMCreateScriptSel(const char* script, const char* dimensionName, DM_HANDLE task);

// A new index list, possibly empty.
DM_HANDLE WINAPI DMRunSelection(DM_HANDLE selection, DM_HANDLE before, DM_HANDLE after);

// A script that selects the list's values by name, in order. The caller frees it. Null on failure, and with `tooLong`
// set when it would have 32000 characters or more.
BSTR WINAPI DMMakeSLLimit(DM_HANDLE list, int reserved, BOOL* tooLong);
}
