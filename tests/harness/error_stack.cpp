#include "tests/harness/error_stack.h"

#include "standins/vnfault/vnfault.h"

std::ostream& operator<<(std::ostream& out, const ErrorEntry& entry)
{
    return out << "{\"" << entry.text << "\", " << entry.location << ", " << entry.severity << ", " << entry.flags
               << '}';
}

Errors TakeErrors()
{
    Errors errors;
    EH_ENTRY entry;
    for (short index = 0; EH_StackGetEntry(index, &entry) == EH_OK; ++index)
        errors.push_back({entry.text, entry.location, entry.severity, entry.flags});
    EH_StackReset();
    return errors;
}

Locations TakeErrorLocations()
{
    return LocationsOf(TakeErrors());
}

Locations LocationsOf(const Errors& errors)
{
    Locations locations;
    for (const ErrorEntry& entry : errors)
        locations.push_back(entry.location);
    return locations;
}

ErrorStackScope::ErrorStackScope()
{
    EH_Initialize();
    EH_StackReset();
}

ErrorStackScope::~ErrorStackScope()
{
    EH_Terminate();
}
