/*
 * Collects the names of the session's attached databases by index, skipping those that can't be
 * read or are empty, and can make the result the session's own list.
 */
#include "sheet/wizard/attached_databases.h"

#include "sheet/session/session.h"

std::vector<std::string> AttachedDatabaseNames(CAddInSession& session)
{
    std::vector<std::string> names;
    const int count = session.GetAttachedDatabaseCount();
    for (int n = 0; n < count; ++n)
        if (std::string name; session.GetAttachedDatabase(n, name, DatabaseText::Name) && !name.empty())
            names.push_back(std::move(name));
    return names;
}

void RebuildAttachedNames(CAddInSession& session)
{
    session.attachedNames = AttachedDatabaseNames(session);
}
