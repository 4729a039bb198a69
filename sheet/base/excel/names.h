// The hidden names of the active sheet, by which the workbook keeps its queries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool DefineName(std::string_view name);
std::vector<std::string> GetNames(std::string_view pattern);
bool DeleteName(std::string_view name);
