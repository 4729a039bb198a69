// The worksheet functions of the image sheet and of the page controls. They answer for the queries they name only
// while the add-in itself calculates a sheet (IsCalculating); otherwise they leave the cell alone.
#pragma once

#include <windows.h>

#include "sheet/base/excel/calls.h"

extern "C" {
// Data cell `index` of the current page of the named query; fills the caller's cell-map entry.
LPXLOPER WINAPI vnGetDataCell(long index, const char* queryName);
// The label of member `member` of result dimension `dimension`.
LPXLOPER WINAPI vnGetDimLabel(short dimension, long member, const char* queryName);
}
