// Detaching a database: who may object to it, and what becomes of its changes.

#include "dataobjs/database/database.h"
#include "dataobjs/database/users.h"
#include "dataobjs/host_access.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "framework/dialogs.h"

namespace
{
constexpr UINT MSG_DATABASE_IN_USE = 2105;
constexpr UINT MSG_SAVE_CHANGES = 4101;

// When the server does not tell, the changes are not dropped without asking.
bool MayHaveChanged(const std::string& database)
{
    CServerCommand command;
    return !CmdDbChanged(database, command) || GroupLong(command, TAG_CHANGED) != 0;
}

// IDYES, IDNO or IDCANCEL.
int DecideOnSaving(const std::string& database, WORD mode)
{
    if (!(mode & DETACH_ASK))
        return mode & DETACH_SAVE ? IDYES : IDNO;
    if (!MayHaveChanged(database))
        return IDNO;
    const UINT buttons = mode & DETACH_NO_CANCEL ? MB_YESNO : MB_YESNOCANCEL;
    return HostMessageBox(FormatMessageText(MSG_SAVE_CHANGES, database).c_str(), 0, buttons | MB_ICONQUESTION);
}
} // namespace

BOOL CDatabase::Detach(WORD mode, short* result)
{
    const auto attached = ComPtr<IComponent>::Share(FindAttachedSelf());
    if (!attached)
        return TRUE;
    if (!CanDetach() || !FireDetaching())
        return FALSE;

    const HostNotReady detaching;
    if (CompLong(attached.Get(), DBPROP_ATTACHED_READONLY))
        mode = DETACH_DISCARD;
    short unwanted = 0;
    if (!RemoveFromServer(mode, result ? *result : unwanted))
        return FALSE;

    // In this order, or the dictionary would find this very database fit to stay the current one.
    CompWriteBool(attached.Get(), DBPROP_ATTACHED, false);
    HostDictionary()->SelectAttachedDatabase();
    attached->RemoveAll(ITEM_CHILD);
    return TRUE;
}

bool CDatabase::CanDetach()
{
    for (IComponent* object : OpenObjects())
    {
        if (OwnsObject(object))
        {
            const std::string text = FormatMessageText(MSG_DATABASE_IN_USE, Name(), CompString(object, OBJPROP_NAME));
            HostMessageBox(text.c_str(), 0, MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}

bool CDatabase::FireDetaching()
{
    IComponent* projectClass = HostFindClass(CLASSID_PROJECT);
    IEventServices* events = HostEventServices();
    if (!projectClass || !events)
        return true;

    const auto dispatch = ComPtr<IDispatch>::Query(static_cast<IComponent*>(this), IID_IDispatch);
    short veto = 0;
    for (WORD index = projectClass->GetCount(ITEM_INSTANCE); index-- > 0;)
    {
        const ChildItem* project = CompItemAt(projectClass, ITEM_INSTANCE, index);
        if (project && (project->object->GetEventMask() & EVENTMASK_SCRIPTS))
            events->FireEvent(project->object, EVT_DATABASE_DETACHING, "\tK", dispatch.Get(), &veto);
    }
    return veto == 0;
}

BOOL CDatabase::RemoveFromServer(WORD mode, short& result)
{
    // The result word tells a cancel from the rest; a failure is told by the answer.
    result = DETACH_RESULT_DONE;
    const int answer = DecideOnSaving(Name(), mode);
    if (answer == IDCANCEL)
    {
        result = DETACH_RESULT_CANCELLED;
        return FALSE;
    }

    const bool save = answer == IDYES;
    CServerCommand command;
    const bool removed = CmdDdRemoveDb(Name(), save, command);
    command.ShowMessages();

    // With nothing to save a failure is passed over, so that a dead link can still be closed.
    if (save && !removed)
        return FALSE;
    const std::string file = CompString(this, DBPROP_FILENAME);
    const ComPtr<IDatabaseSession> session = CurrentSession();
    return file.empty() || !session || session->DropDataFile(file.c_str());
}
