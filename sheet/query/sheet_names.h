// Sheets by name, and sheet names as references write them: in apostrophes when the name holds anything but letters,
// digits, '_' and '.', or begins with a digit, with an apostrophe inside written twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/base/excel/calls.h"

// In the active workbook; nothing when there is no such sheet.
std::optional<IDSHEET> SheetIdByName(std::string_view name);
// Without the workbook part; empty when Excel does not know the id.
std::string SheetNameById(IDSHEET sheet);

std::string QuotedSheetName(std::string_view name);
// The text between the apostrophes, read back; a name without them as it is. A workbook part stays.
std::string UnquotedSheetName(std::string_view name);

// The sheet that a reference formula such as "='My Sheet'!D5" names, unquoted; nothing when it names none.
std::optional<std::string> SheetNameOfFormula(std::string_view formula);
