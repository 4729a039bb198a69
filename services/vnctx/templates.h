// Runs the library's command templates for the calling task.
#pragma once

#include <windows.h>

#include "services/vnctx/string_ids.h"

// Defers or sends the template with the arguments that follow, and answers the number of errors pushed. `result`
// may be null; it receives the reply's value (for IDS_GET_RANGE all of them and a 0), or the template's failure value.
LONG RunTemplate(UINT id, LONG* result, ...);
