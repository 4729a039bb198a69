// Where one of the maker's products is installed. A library that includes this links TvcDir32.
#pragma once

#include <string>

#include "include/tvcdir.h"

// Empty when the product is not installed.
inline std::string GetProductDirectory(const std::string& stem, const std::string& release)
{
    char directory[MAX_PATH];
    return TP_GetTarvicProductDir((stem + release).c_str(), directory) > 0 ? directory : "";
}
