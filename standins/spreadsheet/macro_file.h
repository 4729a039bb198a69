// Plays a macro file, an action a line. docs/spreadsheet.md lists the lines.
#pragma once

#include "standins/spreadsheet/spreadsheet.h"

namespace spreadsheet
{
// Stops at the first line that is bad or fails, with a Refusal whose text begins "path(line): ".
void PlayMacroFile(Spreadsheet& spreadsheet, const std::string& path, std::ostream& out);
} // namespace spreadsheet
