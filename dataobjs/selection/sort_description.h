// Puts a sort into words. The labels come from the data dictionary, the wording from the selector's language library.
#pragma once

#include "dataobjs/selection/scripts.h"

// Where labels are shown as values, the selection's own name stands for a dimension.
// None when the library, or an object that the sort names, is missing.
std::optional<std::string> DescribeSort(const SortSettings& sort, const std::string& selectionName);
