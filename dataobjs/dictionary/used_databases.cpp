#include "dataobjs/dictionary/used_databases.h"

#include <algorithm>

#include "dataobjs/database/database.h"
#include "dataobjs/database/users.h"
#include "dataobjs/server/command_text.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/selection.h"

namespace
{
constexpr UINT MSG_CANNOT_MAKE_DATABASE_LIST = 2083;
constexpr UINT MSG_UNKNOWN_DATABASE = 2087;
constexpr UINT IDS_DATABASE_LIST_DESCRIPTION = 4105;

bool AddCopy(IComponent* parent, IComponent* object)
{
    DWORD flags = CREATE_NAMED;
    ComPtr<IComponent> copy;
    return object->Copy(&flags, copy.Put()) && CompAddChild(parent, copy.Get());
}

void AddClientSelections(IComponent* database, IComponent* dimension)
{
    IComponent* folder = nullptr;
    CompFindChild(dimension, HOSTTEXT_SELECTION_FOLDER, &folder);
    for (IComponent* selection : CompChildren(folder))
    {
        if (CompShort(selection, SELPROP_SAVE_KIND) != SAVE_KIND_DICTIONARY)
            AddCopy(database, selection);
    }
}

ComPtr<IComponent> CopyDatabase(IComponent* database)
{
    ComPtr<IComponent> copy = CompCreate(CLASSID_DATABASE, CompString(database, OBJPROP_NAME).c_str());
    CompCopyProperty(copy.Get(), database, DBPROP_PATH);
    CompCopyProperty(copy.Get(), database, DBPROP_READONLY);
    for (IComponent* child : CompChildren(database))
    {
        const short kind = CompShort(child, OBJPROP_CLASS_NUMBER);
        if (kind == OBJKIND_DIMENSION)
            AddClientSelections(copy.Get(), child);
        else if (kind == OBJKIND_FORMULA)
            AddCopy(copy.Get(), child);
    }
    return copy;
}

// Null when it would be empty.
ComPtr<IComponent> BuildDictionaryDatabase(CDataDictionary& dictionary)
{
    const ComPtr<IComponent> database = CompCreate(CLASSID_DATABASE, DICTIONARY_DATABASE_NAME);
    AddClientSelections(database.Get(), dictionary.FetchObject(MEASURE_DIMENSION_NAME));
    return database && database->GetCount(ITEM_CHILD) > 0 ? database : nullptr;
}

struct ListBuilder
{
    bool FillDatabaseListFor(IComponent* owner) const
    {
        return std::ranges::all_of(DataPartsOf(owner), [this](IComponent* part) { return AddDatabaseOfObject(part); });
    }

    bool AddDatabaseOfObject(IComponent* object) const
    {
        const std::string name = DatabaseNameOf(object);
        IComponent* listed = nullptr;
        if (!name.empty() && !CompFindChild(newList, name.c_str(), &listed) && !AddDatabase(name))
            return false;
        return FillDatabaseListFor(object);
    }

    bool AddDatabase(const std::string& name) const
    {
        if (name == CompString(&dictionary, DDPROP_FILE))
        {
            const ComPtr<IComponent> database = BuildDictionaryDatabase(dictionary);
            return !database || CompAddChild(newList, database.Get());
        }
        IComponent* known = nullptr;
        if (CompFindChild(dictionary.DatabaseList(), name.c_str(), &known))
            return CompAddChild(newList, CopyDatabase(known).Get());
        if (CompFindChild(oldList, name.c_str(), &known))
            return AddCopy(newList, known);
        return FailWith(MSG_UNKNOWN_DATABASE, 300, name);
    }

    CDataDictionary& dictionary;
    IComponent* oldList; // may be null
    IComponent* newList;
};

ComPtr<IComponent> NewListFor(IComponent* owner)
{
    ComPtr<IComponent> list = CompCreate(CLASSID_DATABASE_LIST, HostLoadText(CLASSID_DATABASE_LIST));
    CompSetString(list.Get(), OBJPROP_DESCRIPTION,
                  FormatMessageText(IDS_DATABASE_LIST_DESCRIPTION, CompString(owner, OBJPROP_NAME)));
    return list;
}

BOOL ShowFailure(WORD location)
{
    PushError(MSG_CANNOT_MAKE_DATABASE_LIST, location);
    ShowErrorStack();
    return FALSE;
}
} // namespace

BOOL CreateDatabaseListFor(CDataDictionary& dictionary, IComponent* owner, IComponent** list)
{
    *list = nullptr;
    if (IComponent* project = nullptr; HostGetCurrentObject(&project) && project == owner)
        return TRUE;

    IComponent* oldList = nullptr;
    CompFindChild(owner, CLASSID_DATABASE_LIST, &oldList);
    const ComPtr<IComponent> newList = NewListFor(owner);
    if (!newList)
        return ShowFailure(270);
    if (!ListBuilder{dictionary, oldList, newList.Get()}.FillDatabaseListFor(owner))
    {
        *list = oldList;
        return ShowFailure(272);
    }

    if (oldList)
        oldList->Delete(0);
    if (newList->GetCount(ITEM_CHILD) == 0)
        return TRUE;
    if (!CompAddChild(owner, newList.Get(), 0))
        return ShowFailure(271);
    *list = newList.Get();
    return TRUE;
}

std::optional<std::string> DatabaseNamesFor(CDataDictionary& dictionary, IComponent* owner)
{
    const ComPtr<IComponent> list = NewListFor(owner);
    if (!list || !ListBuilder{dictionary, nullptr, list.Get()}.FillDatabaseListFor(owner))
        return std::nullopt;
    std::vector<std::string> names;
    for (IComponent* database : CompChildren(list.Get()))
        names.push_back(CompString(database, OBJPROP_NAME));
    return JoinTexts(names, "\n");
}
