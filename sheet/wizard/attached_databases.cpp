#include "sheet/wizard/attached_databases.h"

#include "sheet/session/session.h"

void RebuildAttachedNames(CAddInSession& session)
{
    session.attachedNames.clear();
    const int count = session.GetAttachedDatabaseCount();
    for (int n = 0; n < count; ++n)
        if (std::string name; session.GetAttachedDatabase(n, name, FALSE) && !name.empty())
            session.attachedNames.push_back(std::move(name));
}
