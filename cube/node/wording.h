// The selector's language library, which puts drills and lists of values into words.
#pragma once

#include <optional>
#include <string>

#include "standins/vnpicklg/vnpicklg.h"

std::optional<std::string> GetDrillDescription(const DrillRecord& drill);

class ValueWording
{
public:
    // Pushes `noLibrary` at the location, or `noFunction` at the next.
    ValueWording(UINT noLibrary, UINT noFunction, WORD location);
    explicit operator bool() const { return m_describe != nullptr; }

    // The variable that holds the values' labels may be empty.
    std::optional<std::string> Describe(const std::string& labelVariable, DM_HANDLE list,
                                        const std::string& dimensionLabel) const;

private:
    OwnedModule m_library;
    decltype(&MakeLngScript) m_describe;
};
