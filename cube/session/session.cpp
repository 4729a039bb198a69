#include "cube/session/session.h"

#include "cube/current_session.h"
#include "cube/host_busy.h"
#include "cube/session/messages.h"
#include "framework/framework.h"
#include "include/dataobjs/database.h"
#include "include/dataobjs/dictionary.h"
#include "include/vnsrv.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnwire/vnwire.h"

namespace
{
constexpr DWORD CAPABILITY_REQUEST = 0x2;
constexpr int SESSION_CAPABILITIES = 32;

IComponent* HostDictionary()
{
    IHostApplication* host = HostApplication();
    IComponent* dictionary = nullptr;
    return host && host->GetDataDictionary(&dictionary) ? dictionary : nullptr;
}

// Every project hears of the disconnect, also after one has refused it.
bool QueryProjectsDisconnect()
{
    IComponent* projectClass = HostFindClass(CLASSID_PROJECT);
    IEventServices* events = HostEventServices();
    if (!projectClass || !events)
        return true;

    short refused = 0;
    for (int index = projectClass->GetCount(ITEM_INSTANCE) - 1; index >= 0; --index)
    {
        const ChildItem* project = CompItemAt(projectClass, ITEM_INSTANCE, static_cast<WORD>(index));
        if (project && (project->object->GetEventMask() & EVENTMASK_SCRIPTS))
            events->FireEvent(project->object, EVT_DISCONNECTING, "K", &refused);
    }
    return refused == 0;
}

bool ConfirmClosingDatabases(IComponent* dictionaryObject)
{
    const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(dictionaryObject);
    if (!dictionary)
        return false;
    IComponent* databases = nullptr;
    const bool anyAttached = dictionary->GetDatabaseList(&databases) && databases && databases->GetCount(ITEM_CHILD);
    return !anyAttached || UserAgrees(MSG_CONFIRM_DISCONNECT);
}

// Once the disconnect has begun, no question about a changed database may cancel it.
WORD DetachMode(int disconnectFlags)
{
    WORD mode = 0;
    if (disconnectFlags & DISCONNECT_SAVE)
        mode |= DETACH_SAVE;
    if (disconnectFlags & DISCONNECT_DISCARD)
        mode |= DETACH_DISCARD;
    if (disconnectFlags & DISCONNECT_ASK)
        mode |= DETACH_ASK;
    if (mode != 0 || (disconnectFlags & DISCONNECT_NO_CANCEL))
        mode |= DETACH_NO_CANCEL;
    return mode;
}
} // namespace

bool CDatabaseTaskWnd::CreateHidden()
{
    constexpr char CLASS_NAME[] = "VnDatabaseTask";
    static const bool registered = RegisterWindowClass(CLASS_NAME);
    return registered && Create(CLASS_NAME, {.title = "Database Task Window",
                                             .style = WS_POPUP | WS_BORDER | WS_SYSMENU,
                                             .bounds = {-50, -50, -30, -30}});
}

CDatabaseSession::CDatabaseSession(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddSessionPart();
    CreateDispatchPart();
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_DATABASE_SESSION);
        AddAutomationPart();
    }
}

CDatabaseSession::~CDatabaseSession()
{
    ReleaseServer(FALSE);
}

BOOL CDatabaseSession::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CDatabaseSession>(SESSION_OBJECT_FLAGS, flags, object);
}

BOOL CDatabaseSession::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CDatabaseSession>(SESSION_OBJECT_FLAGS, flags, object);
}

BOOL CDatabaseSession::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

BOOL CDatabaseSession::GetCapabilities(DWORD mask, int* capabilities)
{
    *capabilities = mask & CAPABILITY_REQUEST ? SESSION_CAPABILITIES : 0;
    return TRUE;
}

BOOL CDatabaseSession::GetClassID(GUID* id)
{
    *id = CLSID_DatabaseSession;
    return TRUE;
}

SessionHandles CDatabaseSession::Handles() const
{
    return {m_task, m_database, m_taskWindow ? m_taskWindow->Handle() : nullptr};
}

BOOL CDatabaseSession::ConnectSession(int flags, bool& cancelled)
{
    cancelled = false;
    if (m_taskWindow && !(CompLong(this, SESSPROP_CONNECTED) && LinkLost()))
        return TRUE;
    if (m_taskWindow)
        DropLostConnection();
    if (!LoadConnectDefaults() || !ListConnectionFiles())
        return FALSE;

    ScopeExit undo([this] { ReleaseServer(FALSE); });
    if (!RegisterTask() || !OpenConnection(flags, cancelled))
        return FALSE;

    const bool startedServer = DM_DMGRStartedVantrel();
    CompWriteBool(this, SESSPROP_STARTED_SERVER, startedServer);
    CompWriteBool(this, SESSPROP_OWNS_SERVER, startedServer);
    if (m_accessKind != ACCESS_KIND_PLAIN && !(SqlLogin(cancelled) && GatewayLogin(cancelled)))
        return FALSE;
    if (!OpenDictionary())
        return FALSE;

    undo.Dismiss();
    CompWriteBool(this, SESSPROP_CONNECTED, true);
    m_taskWindow->connected = true;
    return TRUE;
}

bool CDatabaseSession::RegisterTask()
{
    m_taskWindow = std::make_unique<CDatabaseTaskWnd>();
    if (m_taskWindow->CreateHidden())
        m_task = DM_TaskRegister(reinterpret_cast<UINT_PTR>(GetCurrentThread()), m_taskWindow->Handle());
    return m_task != 0;
}

// The dictionary calls back into the session, and finds it connected by its task window.
bool CDatabaseSession::OpenDictionary()
{
    IComponent* dictionary = HostDictionary();
    if (!dictionary)
        return false;
    if (dictionary->Open(0))
        return m_taskWindow != nullptr;
    dictionary->Close(DETACH_DISCARD | DETACH_NO_CANCEL);
    return false;
}

bool CDatabaseSession::LinkLost() const
{
    if (!m_taskWindow->connected)
        return true;
    // Opening a statement is the network layer's own work: it asks nothing of the server, but fails at once on a link
    // that a failed exchange has closed.
    if (const NL_HANDLE statement = NL_QueryOpen(DM_GetServerHandle(), ""))
    {
        NL_QueryClose(statement);
        return false;
    }
    return NL_GetLastError() == NL_CONNECTION_LOST;
}

// Nothing of the old connection can be told to the server any more: its databases are let go unsaved, the dictionary
// closed and the handles of the link released, so that a new one can be opened. Marked busy, as in a disconnect, the
// commands that still try the dead link report it on the error stack rather than in a box; that is old news, and is
// taken off again.
void CDatabaseSession::DropLostConnection()
{
    const short errors = EH_GetNumErrors();
    CompWriteBool(this, SESSPROP_BUSY, true);
    if (IComponent* dictionary = HostDictionary())
    {
        if (const ComPtr<IDataDictionary> databases = QueryAs<IDataDictionary>(dictionary))
            databases->DetachAllDatabases(DETACH_DISCARD | DETACH_NO_CANCEL, nullptr);
        dictionary->Close(0);
    }
    ReleaseServer(FALSE);
    CompWriteBool(this, SESSPROP_BUSY, false);
    while (EH_GetNumErrors() > errors)
        EH_StackPop(nullptr);
    CompWriteBool(this, SESSPROP_CONNECTED, false);
}

BOOL CDatabaseSession::DisconnectSession(int flags)
{
    // A message box of the first disconnect lets a second one in.
    if (CompLong(this, SESSPROP_BUSY))
        return FALSE;
    CompWriteBool(this, SESSPROP_BUSY, true);
    const ScopeExit done([this] { CompWriteBool(this, SESSPROP_BUSY, false); });
    return CloseSession(flags);
}

BOOL CDatabaseSession::CloseSession(int flags)
{
    IHostApplication* host = HostApplication();
    if (!host || !host->QueryDisconnect())
        return FALSE;
    IComponent* dictionary = HostDictionary();
    if (!dictionary || !QueryProjectsDisconnect())
        return FALSE;
    if (!(flags & DISCONNECT_NO_CONFIRM) && !ConfirmClosingDatabases(dictionary))
        return FALSE;
    if (!dictionary->Close(DetachMode(flags)))
        return FALSE;

    if (const HostBusy busy; !ReleaseServer(FALSE))
        return FALSE;
    CompWriteBool(this, SESSPROP_CONNECTED, false);
    return TRUE;
}

BOOL CDatabaseSession::ReleaseServer(BOOL update)
{
    m_transmitter.Reset();
    if (m_database)
    {
        const VDM_ENDMODE mode = CompLong(this, SESSPROP_OWNS_SERVER) ? VDMEND_STOP : VDMEND_DETACH_AND_CLOSE;
        const HostBusy busy;
        DM_DBDeregister(m_database, update, mode, TRUE);
    }
    if (m_task)
        DM_TaskDeregister(m_task);

    // The cube family reads the handles again only when it finds them 0.
    if (CurrentSessionHandles.task == m_task)
        CurrentSessionHandles = {};
    m_taskWindow.reset();
    m_database = 0;
    m_task = 0;
    return TRUE;
}
