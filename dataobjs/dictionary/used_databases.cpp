#include "dataobjs/dictionary/used_databases.h"

#include <algorithm>

#include "dataobjs/database/database.h"
#include "dataobjs/database/users.h"
#include "dataobjs/server/command_text.h"
#include "support/text.h"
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

// A database that neither list knows is reported, and the rest are listed all the same. One that cannot be copied
// fails the whole list, so that the owner keeps its old list rather than one that lacks it.
struct ListBuilder
{
    enum class Outcome
    {
        Added,
        Unknown,
        Failed,
    };

    bool FillDatabaseListFor(IComponent* owner) const
    {
        return std::ranges::all_of(DataPartsOf(owner), [this](IComponent* part) { return AddDatabaseOfObject(part); });
    }

    bool AddDatabaseOfObject(IComponent* object) const
    {
        const std::string name = DatabaseNameOf(object);
        IComponent* listed = nullptr;
        if (!name.empty() && !CompFindChild(newList, name.c_str(), &listed))
        {
            // The parts of an object of an unknown database would only be reported again.
            if (const Outcome outcome = AddDatabase(name); outcome != Outcome::Added)
                return outcome == Outcome::Unknown;
        }
        return FillDatabaseListFor(object);
    }

    Outcome AddDatabase(const std::string& name) const
    {
        const auto added = [](bool done) { return done ? Outcome::Added : Outcome::Failed; };
        if (SortsEqual(name, CompString(&dictionary, DDPROP_FILE), LOCALE_SYSTEM_DEFAULT))
        {
            const ComPtr<IComponent> database = BuildDictionaryDatabase(dictionary);
            return added(!database || CompAddChild(newList, database.Get()));
        }
        IComponent* known = nullptr;
        if (CompFindChild(dictionary.DatabaseList(), name.c_str(), &known))
            return added(CompAddChild(newList, CopyDatabase(known).Get()));
        if (CompFindChild(oldList, name.c_str(), &known))
            return added(AddCopy(newList, known));
        PushErrorArgs(MSG_UNKNOWN_DATABASE, 300, name);
        return Outcome::Unknown;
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
