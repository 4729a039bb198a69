#include "cube/session/session_part.h"

#include "cube/errors.h"
#include "cube/session/messages.h"
#include "framework/framework.h"
#include "include/cube/remote_query.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"
#include "support/ole_values.h"
#include "support/server_text.h"
#include "support/text.h"

namespace
{
constexpr struct
{
    const char* name;
    WORD location;
} STANDARD_DATABASES[] = {{"vndb.db", 15252}, {"vnddcode.db", 15253}, {"vndddata.db", 15254}};

BOOL FailAndShow(UINT message, WORD location)
{
    PushCubeError(message, location);
    if (IRarizaDervices* services = HostServices())
        services->ShowErrors();
    return FALSE;
}

BOOL FailNaming(UINT message, const char* name, WORD location)
{
    constexpr std::string_view MARK = "%s";
    std::string text = CubeText(message);
    if (const size_t mark = text.find(MARK); mark != text.npos)
        text.replace(mark, MARK.size(), name);
    PushCubeErrorText(text.c_str(), location);
    return FALSE;
}
} // namespace

void CDatabaseSession::AddSessionPart()
{
    AddPart<CDatabaseSessionPart>(*this, IID_IDatabaseSession);
}

BOOL CDatabaseSessionPart::Attach(int flags)
{
    CDatabaseSession& session = Owner();
    if (!session.TaskWindow())
    {
        CompWriteBool(&session, SESSPROP_OWNS_SERVER, flags & SESSION_OWN_SERVER);
        bool cancelled = false;
        if (!session.ConnectSession(SESSION_STORED_CHOICE, cancelled))
            return cancelled ? FALSE : FailAndShow(MSG_CANNOT_ATTACH_SESSION, 15000);
    }
    const SessionHandles handles = session.Handles();
    session.Transmitter().SetTask(handles.task);
    session.Transmitter().SetWindow(handles.window);
    session.Transmitter().SetDatabase(handles.database);
    return TRUE;
}

BOOL CDatabaseSessionPart::Connect(int flags)
{
    bool cancelled = false;
    if (Owner().ConnectSession(flags, cancelled))
        return TRUE;
    return cancelled ? FALSE : FailAndShow(MSG_CANNOT_CONNECT, 15100);
}

BOOL CDatabaseSessionPart::Close(BOOL save)
{
    return Disconnect(DISCONNECT_NO_CONFIRM | (save ? DISCONNECT_SAVE : DISCONNECT_DISCARD)) ||
           FailAndShow(MSG_CANNOT_DISCONNECT, 15050);
}

BOOL CDatabaseSessionPart::IsConnected()
{
    const SessionHandles handles = Owner().Handles();
    return handles.task && handles.database;
}

BOOL CDatabaseSessionPart::GetHandles(SessionHandles* handles)
{
    *handles = Owner().Handles();
    return TRUE;
}

BOOL CDatabaseSessionPart::GetStringBinding(BSTR* binding)
{
    const char* text = DM_GetStringBinding();
    if (!text)
        return FALSE;
    *binding = MakeBstr(text).Detach();
    return TRUE;
}

BOOL CDatabaseSessionPart::AttachDataFile(const char* name)
{
    return DM_DFAttach(Owner().Handles().database, name, nullptr, nullptr, 1) != 0;
}

BOOL CDatabaseSessionPart::DropDataFile(const char* name)
{
    const DM_HANDLE dataFile = DM_DFLookup(Owner().Handles().database, name, 0, FALSE);
    return !dataFile || DM_ObjDestroy(dataFile) == 0;
}

BOOL CDatabaseSessionPart::RegisterViewClass(const char* name, DM_HANDLE* viewClass)
{
    *viewClass = DM_ViewClassRegister(Owner().Handles().task, name, 0, 1);
    return *viewClass != 0;
}

BOOL CDatabaseSessionPart::RegisterDimension(const char* name, DM_HANDLE* dimension)
{
    *dimension = DM_DimRegister(Owner().Handles().database, name, 1);
    return *dimension != 0;
}

BOOL CDatabaseSessionPart::AddDimensionValues(DM_HANDLE dimension, DM_HANDLE values)
{
    return DM_DimUpdateAdd(dimension, values, 1) == 0;
}

BOOL CDatabaseSessionPart::ExecuteQuery(const char* command, BOOL quiet, IComponent** query)
{
    *query = nullptr;
    ComPtr<IComponent> object = CompCreate(CLASSID_REMOTE_QUERY);
    const ComPtr<IRemoteQuery> remoteQuery = QueryAs<IRemoteQuery>(object.Get());
    if (!remoteQuery)
        return FALSE;
    if (quiet)
        CompWriteLong(object.Get(), QUERYPROP_REPORT_ERRORS, FALSE);
    CompWriteLong(object.Get(), QUERYPROP_SESSION, CompLong(&Owner(), SESSPROP_VALUE) != 0);
    *query = object.Detach();
    return remoteQuery->Execute(command);
}

BOOL CDatabaseSessionPart::OpenQuery(const char* command, IComponent** query)
{
    return ExecuteQuery(command, FALSE, query);
}

BOOL CDatabaseSessionPart::CheckServerTime()
{
    if (!Owner().TaskWindow())
        return FALSE;
    ComPtr<IComponent> query;
    if (ExecuteQuery("show tod", TRUE, query.Put()))
        return TRUE;

    const short status = CompShort(query.Get(), QUERYPROP_STATUS);
    if (status == QUERYSTATUS_NO_CONNECTION)
    {
        PushCubeError(MSG_SERVER_CONNECTION_LOST, 15201);
        if (CDatabaseTaskWnd* window = Owner().TaskWindow())
            window->connected = false;
    }
    return status == QUERYSTATUS_OK || Fail(MSG_SERVER_NOT_ANSWERING, 15202);
}

BOOL CDatabaseSessionPart::CheckStandardDatabases()
{
    if (!CheckServerTime())
        return FALSE;
    if (!DM_IsDB(Owner().Handles().database))
        return Fail(MSG_SESSION_HAS_NO_DATABASE, 15250);
    if (!DM_IsTask(Owner().Handles().task))
        return Fail(MSG_SESSION_HAS_NO_TASK, 15251);
    for (const auto& database : STANDARD_DATABASES)
    {
        if (!IsDatabaseAttached(database.name))
            return FailNaming(MSG_SYSTEM_DATABASE_NOT_ATTACHED, database.name, database.location);
    }
    return TRUE;
}

BOOL CDatabaseSessionPart::IsDatabaseAttached(const char* name)
{
    const std::string command = "show dtb (attached, '" + EscapeForServer(TextOrEmpty(name)) + "')";
    ComPtr<IComponent> object;
    if (!ExecuteQuery(command.c_str(), TRUE, object.Put()))
        return Fail(MSG_CANNOT_ASK_IF_ATTACHED, 15300);
    const ComPtr<IRemoteQuery> query = QueryAs<IRemoteQuery>(object.Get());
    if (!query)
        return Fail(MSG_NO_INTERFACE, 15301);
    Bstr answer;
    if (!query->GetMessageBstr(answer.Put()))
        return Fail(MSG_NO_ANSWER_IF_ATTACHED, 15302);
    return !EqualsNoCase(BstrText(answer.Get()), "no");
}
