// The selector's language library (VNPICKLG.DLL), which puts drills, sorts and lists of values into words.
// It has no state: callers open it with INTGetLibHandle, find an entry by the name given here, and free it again.
#pragma once

#include <ole2.h>

#include "include/cube/drill.h"
#include "include/dataobjs/selection.h"
#include "include/vncore.h"

constexpr char PICKLG_LIBRARY[] = "VNPICKLG";
constexpr char PICKLG_DRILL_DESCRIPTION[] = "_DrillDescFillBuf@12";
constexpr char PICKLG_SORT_DESCRIPTION[] = "_SortDescFillBuf@12";
constexpr char PICKLG_LIST_DESCRIPTION[] = "_MakeLngScript@16";

extern "C" {
// Both cut the text to the buffer.
BOOL WINAPI DrillDescFillBuf(const DrillRecord* drill, char* buffer, int size);
BOOL WINAPI SortDescFillBuf(const SortRecord* sort, char* buffer, int size);

// The dimension's label and the names of the index list's values. The caller frees it.
BSTR WINAPI MakeLngScript(DM_HANDLE labelVariable, DM_HANDLE list, int reserved, const char* dimensionLabel);
}
