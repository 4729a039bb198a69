/*
 * Finds objects by starting from the host, either through its data dictionary or through its
 * current project. The steps are chained with &&, so the first one that fails ends the search, and
 * the later ones never see its unset result. The project side looks for a child named after the
 * database and can create it.
 */
#include "dataobjs/host_access.h"

#include "include/dataobjs/selection.h"

IComponent* HostDictionaryObject()
{
    IHostApplication* application = HostApplication();
    IComponent* dictionary = nullptr;
    return application && application->GetDataDictionary(&dictionary) ? dictionary : nullptr;
}

ComPtr<IDataDictionary> HostDictionary()
{
    return QueryAs<IDataDictionary>(HostDictionaryObject());
}

IComponent* DictionaryObject(const std::string& name)
{
    const ComPtr<IDataDictionary> dictionary = HostDictionary();
    IComponent* object = nullptr;
    // An empty name gives null without asking the dictionary.
    return dictionary && !name.empty() && dictionary->GetObject(name.c_str(), &object) ? object : nullptr;
}

IComponent* AttachedDatabaseOf(IComponent* object)
{
    const ComPtr<IDataDictionary> dictionary = HostDictionary();
    const std::string name = CompString(object, OBJPROP_DATABASE);
    IComponent* database = nullptr;
    return dictionary && dictionary->FindDatabase(name.c_str(), &database) ? database : nullptr;
}

void InvalidateUsersOfDatabase(IComponent* object)
{
    if (const ComPtr<IDatabase> database = QueryAs<IDatabase>(AttachedDatabaseOf(object)))
        database->InvalidateDependents();
}

IComponent* FindProjectDatabase(const std::string& name)
{
    IComponent* project = nullptr;
    IComponent* database = nullptr;
    return HostGetCurrentObject(&project) && CompFindChild(project, name.c_str(), &database) ? database : nullptr;
}

IComponent* EnsureProjectDatabase(const std::string& name, DWORD flags)
{
    if (IComponent* existing = FindProjectDatabase(name))
        return existing;
    IComponent* project = nullptr;
    if (!HostGetCurrentObject(&project))
        return nullptr;
    const ComPtr<IComponent> database = CompCreate(CLASSID_DATABASE, name.c_str());
    if (!database)
        return nullptr;
    // The flags are set before the child is added, so the project receives it complete. If adding
    // fails, the ComPtr drops the new object and the caller gets null.
    database->SetFlags(flags, TRUE);
    return CompAddChild(project, database.Get()) ? database.Get() : nullptr;
}

bool AppendCopy(IComponent* parent, IComponent* object, bool isPrivate)
{
    DWORD flags = CREATE_NAMED;
    ComPtr<IComponent> copy;
    // A copy that the parent does not take is released by the ComPtr.
    if (!object->Copy(&flags, copy.Put()) || !CompAddChild(parent, copy.Get()))
        return false;
    copy->SetFlags(OBJFLAG_PRIVATE, isPrivate);
    return true;
}

void InheritPrivacy(IComponent* object)
{
    IComponent* owner = nullptr;
    // Either flag on the owner is enough. The object's own flag is never cleared here, so an
    // object that is already private stays so under a public owner.
    if (object->GetOwner(&owner) && (owner->GetFlags() & (OBJFLAG_PRIVATE | OBJFLAG_PRIVATE_CHILDREN)))
        object->SetFlags(OBJFLAG_PRIVATE, TRUE);
}

IComponent* FindBySavedName(IComponent* parent, std::string_view name)
{
    // The test for an empty name keeps a selection with an empty saved name from matching.
    for (IComponent* child : CompChildren(parent))
    {
        // A project's database also holds formulas, where the same id would mean something else.
        if (!name.empty() && QueryAs<ISelection>(child) && CompString(child, SELPROP_SAVED_NAME) == name)
            return child;
    }
    return nullptr;
}
