// For the libraries that put an index list into words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standins/vnmodel/unchecked.h"

// Nothing on failure.
inline std::optional<std::vector<std::string>> ValueNamesOf(DM_HANDLE list)
{
    // The script is new and owned here, so the names are copied out before it goes.
    const dm::OwnedRecord script(BDM_IsObj(DM_DimElGetNames(0, list, dm::TaskOf(list))));
    if (!script)
        return std::nullopt;
    std::vector<std::string> names(BDM_TextGetCount(script.get()));
    for (size_t index = 0; index < names.size(); ++index)
    {
        // A line that is missing or has no data leaves an empty string, so the other names keep
        // their positions.
        if (const DMRec* const line = BDM_TextGetTextLine(script.get(), static_cast<LONG>(index));
            line && line->dataBlock != 0)
            names[index] = dm::DataOf<const char>(line);
    }
    return names;
}
