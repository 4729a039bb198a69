// Saved selections. The server keeps the original. The dimension's folder holds a copy for browsing, and the current
// project a further one of each selection that a read-only dictionary could not keep.
#include "dataobjs/errors.h"
#include "dataobjs/host_access.h"
#include "dataobjs/selection/selection.h"
#include "include/cube/session.h"
#include "include/dataobjs/dimension.h"
#include "dataobjs/server/programs.h"

namespace
{
constexpr UINT MSG_CANNOT_SAVE_SELECTION = 2250;
constexpr UINT MSG_CANNOT_PUBLISH_SELECTION = 2253;

bool IsDictionaryReadOnly()
{
    return CompLong(HostDictionaryObject(), DDPROP_READONLY) != 0;
}

// A session alone is not enough: it must also answer the time check.
bool IsServerReachable()
{
    IHostApplication* application = HostApplication();
    IComponent* object = nullptr;
    if (application)
        application->GetDatabaseSession(&object);
    const ComPtr<IDatabaseSession> session = QueryAs<IDatabaseSession>(object);
    return session && session->CheckServerTime();
}

// The measure dimension belongs to no database, so it concerns every open object that uses any.
void InvalidateAllDatabaseUsers()
{
    IComponent* openObjects = nullptr;
    HostGetApplicationObject(&openObjects);
    for (IComponent* object : CompChildren(openObjects))
    {
        // Only the presence of a database list counts here. The list itself is not used.
        if (IComponent* databases = nullptr; CompFindChild(object, CLASSID_DATABASE_LIST, &databases))
            object->SetFlags(OBJFLAG_INVALIDATED, TRUE);
    }
}
} // namespace

bool CSelection::IsOfMeasureDimension()
{
    return CompString(this, SELPROP_DIMENSION) == MEASURE_DIMENSION_NAME;
}

// The measure dimension is looked up in the host's dictionary, and only while the server answers.
// Any other dimension comes from the database attached to this selection. Callers must expect
// null: Open gives up on it, and StoreCopyIn reports failure.
IComponent* CSelection::FindFolder()
{
    IComponent* dimension = nullptr;
    if (IsOfMeasureDimension())
        dimension = IsServerReachable() ? DictionaryObject(MEASURE_DIMENSION_NAME) : nullptr;
    else if (const ComPtr<IDatabase> database = QueryAs<IDatabase>(AttachedDatabaseOf(this)))
        database->GetObject(CompString(this, SELPROP_DIMENSION).c_str(), &dimension);
    IComponent* folder = nullptr;
    CompFindChild(dimension, HOSTTEXT_SELECTION_FOLDER, &folder);
    return folder;
}

void CSelection::RemoveCopyFrom(IComponent* parent)
{
    // The match is by saved name, not by object name, so the saved name must be set before a copy
    // is stored or removed.
    CompRemoveChild(parent, FindBySavedName(parent, CompString(this, SELPROP_SAVED_NAME)));
}

bool CSelection::StoreCopyIn(IComponent* parent, bool isPrivate)
{
    // Removing first means that a repeated save replaces the copy and does not add a second one
    // under the same saved name.
    RemoveCopyFrom(parent);
    return parent && AppendCopy(parent, this, isPrivate);
}

bool CSelection::SaveOnServer()
{
    if (!HostDictionaryObject())
        return false;
    const bool isNew = !CompLong(this, SELPROP_SAVED);
    // The kind is chosen at the first save only. Later saves keep it, even if the dictionary has
    // since become read-only or writable, and DeleteSelection relies on it.
    if (isNew)
        CompWriteShort(this, SELPROP_SAVE_KIND, IsDictionaryReadOnly() ? SAVE_KIND_PROJECT : SAVE_KIND_DICTIONARY);
    const bool isNewInDictionary = isNew && CompShort(this, SELPROP_SAVE_KIND) == SAVE_KIND_DICTIONARY;

    const std::string script = CompString(this, SELPROP_SCRIPT);
    CServerCommand command;
    // A new selection goes out with an empty name and receives its name in the answer. The flag
    // before the command is false only for the first save into a writable dictionary. A second
    // save of the same selection passes true.
    if (!CmdSelUpdate(isNew ? std::string() : CompString(this, SELPROP_SAVED_NAME), true,
                      CompString(this, SELPROP_DIMENSION), CompString(this, OBJPROP_DATABASE),
                      CompString(this, OBJPROP_DESCRIPTION), CompLong(this, SELPROP_EVALUATED) != 0,
                      script.empty() ? "LIST" : "SCRIPT", script, CompString(this, SELPROP_TEXT),
                      CompString(this, SELPROP_HIERARCHY), !isNewInDictionary, command))
        return false;

    if (isNew)
    {
        // Without its name, the selection could be neither saved again nor deleted.
        const std::string name = GroupText(command, TAG_SELECTION_UPDATED).value_or("");
        if (name.empty())
            return false;
        CompSetString(this, SELPROP_SAVED_NAME, name);
    }
    // Set last, so that a failed command or a nameless answer leaves a new selection unsaved, and
    // the next attempt is again treated as a first save.
    return CompWriteLong(this, SELPROP_SAVED, TRUE);
}

void CSelection::InvalidateUsers()
{
    if (IsOfMeasureDimension())
        InvalidateAllDatabaseUsers();
    else
        InvalidateUsersOfDatabase(this);
}

// With a writable dictionary there is nothing to publish, and that counts as success, so
// SaveSelection can return this result directly.
bool CSelection::Publish()
{
    if (!IsDictionaryReadOnly() || !CompLong(this, SELPROP_SAVED))
        return true;
    const std::string database = CompString(this, OBJPROP_DATABASE);
    return StoreCopyIn(EnsureProjectDatabase(database, OBJFLAG_PRIVATE | OBJFLAG_HIDDEN), true);
}

void CSelection::Withdraw()
{
    RemoveCopyFrom(FindProjectDatabase(CompString(this, OBJPROP_DATABASE)));
}

BOOL CSelection::FailWithName(UINT message, WORD location)
{
    PushErrorArgs(message, location, CompString(this, OBJPROP_NAME));
    return FALSE;
}

// The server must come first, because its answer supplies the saved name under which both copies
// are filed. A failure further down does not undo the steps before it.
BOOL CSelection::SaveSelection()
{
    if (!SaveOnServer())
        return FailWithName(MSG_CANNOT_SAVE_SELECTION, 10530);
    if (!StoreCopyIn(FindFolder(), false))
        return FailWithName(MSG_VALUES_FAILED, 10531);
    InvalidateUsers();
    return Publish() || FailWithName(MSG_CANNOT_PUBLISH_SELECTION, 10532);
}

BOOL CSelection::DeleteSelection()
{
    if (!HostDictionaryObject())
        return FALSE;
    const short kind = CompShort(this, SELPROP_SAVE_KIND);
    // A project selection can be deleted whatever the state of the dictionary, a dictionary
    // selection only while the dictionary is writable. In every other case nothing is touched and
    // the call succeeds.
    if (kind != SAVE_KIND_PROJECT && (kind != SAVE_KIND_DICTIONARY || IsDictionaryReadOnly()))
        return TRUE;

    const std::string name = CompString(this, SELPROP_SAVED_NAME);
    CServerCommand command;
    // Without a saved name no command is sent, and that counts as deleted. The result is held back
    // until the end, since copies and users are dealt with whatever the server answered.
    const bool deleted = name.empty() || CmdSelDelete(name, command);
    RemoveCopyFrom(FindFolder());
    InvalidateUsers();
    if (kind == SAVE_KIND_PROJECT)
        Withdraw();
    return deleted;
}

// Brings a selection that was loaded with a project back to a server that has forgotten it.
BOOL CSelection::Open(ULONG_PTR)
{
    const std::string name = CompString(this, SELPROP_SAVED_NAME);
    // InitNew also comes through here, so a selection that was never saved must pass without an
    // error.
    if (!CompLong(this, SELPROP_SAVED) || name.empty())
        return TRUE;
    IComponent* folder = FindFolder();
    if (!folder)
        return FALSE;
    // A copy in the folder is taken as the sign that the server still knows the selection. No
    // command is sent to find out.
    if (FindBySavedName(folder, name))
        return TRUE;
    if (!StoreCopyIn(folder, false))
        return FailWithName(MSG_VALUES_FAILED, 10510);
    // The saved flag is already set here, so the server is sent the existing name and none is
    // taken from its answer. That is also why the copy can be stored first, unlike in
    // SaveSelection.
    return SaveOnServer() || FailWithName(MSG_CANNOT_SAVE_SELECTION, 10511);
}
