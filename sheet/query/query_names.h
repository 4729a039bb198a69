// The names and ids of a query's hidden sheets. The query's name is the name of its definition sheet and of the
// named range at its start cell; the mirror and image sheets carry it with a suffix.
#pragma once

#include <windows.h>

#include <string>

#include "standins/spreadsheet/xlcall.h"

inline constexpr char QUERY_NAME_STEM[] = "VNQUERYDOC";
inline constexpr char MIRROR_SHEET_SUFFIX[] = "-2";
inline constexpr char IMAGE_SHEET_SUFFIX[] = "-3";

struct QuerySheets
{
    // "" without a name.
    std::string MirrorSheetName() const { return name.empty() ? std::string() : name + MIRROR_SHEET_SUFFIX; }
    std::string ImageSheetName() const { return name.empty() ? std::string() : name + IMAGE_SHEET_SUFFIX; }

    std::string name;
    IDSHEET mirrorId = 0;
    IDSHEET imageId = 0;
};
