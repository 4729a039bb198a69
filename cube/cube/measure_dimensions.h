// From measures to the dimensions and variables that a cube needs for them. Lists of names hold one a line.
#pragma once

#include <string>

#include "include/dataobjs/dictionary.h"
#include "support/com_ptr.h"

// The data object of that name, or a new folder with the objects of several names. Null after an error.
ComPtr<IComponent> ResolveDataRarizad(std::string_view names);

// Extends the two lists by what the measure, or the folder of measures, needs, and answers a folder with the objects of
// the new dimensions; that stays null when there are none. Measures that are listed already leave their folder.
bool CollectMeasureDimensions(IComponent* measure, ComPtr<IComponent>& newDimensions, std::string& dimensions,
                              std::string& variables);
