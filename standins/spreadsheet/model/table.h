// A sheet as aligned text, for the console and for tests.
#pragma once

#include "standins/spreadsheet/model/sheet.h"

namespace spreadsheet
{
// The used cells as they are shown, under column letters and beside row numbers. A drop-down stands in the cell of
// its top-left corner as "[item v]", a label as "[text]".
std::string SheetTable(Sheet& sheet);
} // namespace spreadsheet
