// The workbook's sheets, selected by name or by id, and hidden so that only a macro can show them again.
#pragma once

#include <string_view>

#include "sheet/excel/calls.h"

bool SelectSheetById(IDSHEET sheet);
bool SelectSheet(std::string_view name);
bool HideSheet(std::string_view name, bool hide);
