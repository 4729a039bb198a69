/*
 * Finds the objects that may use a database by walking component trees, and opens those that a
 * project keeps for one. The three lookups change nothing; OpenStoredObjects is the step that
 * acts.
 */
#include "dataobjs/database/users.h"

#include "dataobjs/errors.h"
#include "dataobjs/host_access.h"

std::vector<IComponent*> OpenObjects()
{
    IComponent* folder = nullptr;
    IComponent* current = nullptr;
    HostGetApplicationObject(&folder);
    HostGetCurrentObject(&current);
    std::vector<IComponent*> objects = CompChildren(folder);
    std::erase(objects, current);
    return objects;
}

std::vector<IComponent*> DataPartsOf(IComponent* object)
{
    // The data object goes before the data source, and the first one that is set is returned
    // alone, without a look at the children.
    for (const PropId id : {OBJPROP_DATA_OBJECT, OBJPROP_DATA_SOURCE})
    {
        if (IComponent* source = CompObject(object, id))
            return {source};
    }
    std::vector<IComponent*> parts;
    for (WORD index = 0; const ChildItem* item = CompItemAt(object, ITEM_CHILD, index); ++index)
    {
        if (!(item->flags & ITEMFLAG_LINK) && !CompIsClass(item->object, CLASSID_DATABASE_LIST))
            parts.push_back(item->object);
    }
    return parts;
}

std::string DatabaseNameOf(IComponent* object)
{
    return object->GetFlags() & OBJFLAG_HAS_CLASS_NUMBER ? CompString(object, OBJPROP_DATABASE) : std::string();
}

void OpenStoredObjects(const std::string& database)
{
    // By index, because opening an object may replace its neighbours.
    IComponent* stored = FindProjectDatabase(database);
    IComponent* object = nullptr;
    for (WORD index = 0; CompGetChildAt(stored, index, &object); ++index)
    {
        // A failure is shown at once and the loop goes on with the next index.
        if (!object->Open(0))
            ShowErrorStack();
    }
}
