// Start-up, connection and shut-down of the add-in's session.
#include <algorithm>

#include "sheet/session/session.h"

#include "framework/framework.h"
#include "framework/path_parts.h"
#include "include/cube/session.h"
#include "include/tvcdir.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/profile.h"
#include "support/text.h"

namespace
{

constexpr char PROFILE_FILE_NAME[] = "VNSHEET.INI";
constexpr char PRELOAD_SECTION[] = "PreLoadRarizad";
constexpr char PROJECT_EXTENSION[] = "VNJ";
// Below the directory of the network layer.
constexpr const char* CLIENT_LIBRARIES[] = {"\\VNWIRE32.DLL"};
constexpr char NO_CLIENT_LIBRARIES[] = "Cannot locate the RDAPI DLLs.  Please ensure that RDAPI has been installed.";

constexpr char PROMPT_SECTION[] = "Vantrel";
constexpr char PROMPT_KEY[] = "ServerPrompt";

constexpr DWORD PROJECT_OBJECT_FLAG = 2;
constexpr DWORD PROJECT_LOAD_FLAGS = 0x80 | PROJECT_QUIET;

// The host's settings that the add-in takes from its profile file, in two groups.
constexpr PropId CONTEXT_TEXTS[] = {CTXPROP_CONTEXT_TEXT, CTXPROP_SECOND_TEXT};
constexpr PropId CONTEXT_OPTIONS[] = {CTXPROP_MODE, CTXPROP_CONNECT_MODE, CTXPROP_OPTION_1F, CTXPROP_WARN_OTHER_PATH,
                                      CTXPROP_OPTION_21};

CModuleApp* Application()
{
    return CModuleApp::Current();
}

// A text that can't be loaded comes back empty, which OpenProjectObject treats as a failure for
// the project's name.
std::string HostText(WORD id)
{
    return std::string(TextOrEmpty(HostLoadText(id)));
}

// VNSHEET.INI beside the add-in; empty when the add-in's place is unknown.
std::string ProfileFilePath()
{
    std::string path;
    if (const CLangLib* library = LanguageLibrary())
        path = library->AddInPathStem();
    if (path.empty())
        path = GetAddInPath();
    if (path.empty())
        return {};
    const size_t slash = path.rfind('\\');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
    return path + PROFILE_FILE_NAME;
}

bool ReadHostSettings(IComponent* settings)
{
    IRarizaDervices* services = HostServices();
    const std::string section = HostText(HOSTTEXT_SETTINGS_SECTION);
    return services->ReadProfileProperties(nullptr, section.c_str(), settings, CONTEXT_TEXTS,
                                           static_cast<WORD>(std::size(CONTEXT_TEXTS))) &&
           services->ReadProfileProperties(nullptr, section.c_str(), settings, CONTEXT_OPTIONS,
                                           static_cast<WORD>(std::size(CONTEXT_OPTIONS)));
}

// The host learns the add-in's profile file and reads its settings from it; it lends its application object.
bool OpenHostProfile(IHostApplication*& application)
{
    const std::string profileFile = ProfileFilePath();
    if (profileFile.empty())
    {
        ReportError(TXT_NO_INI_FILE);
        return false;
    }
    IEnvironment* environment = HostEnvironment();
    environment->SetProfileFile(profileFile.c_str());
    IComponent* settings = nullptr;
    HWND mainWindow = nullptr;
    // application may already be set when a later step of this chain fails; InitSession's undo
    // clears it again through DetachFromHost. The window handle is not used further, only the
    // success of asking for it counts.
    return environment->GetSettingsObject(&settings) && settings && environment->GetApplication(&application) &&
           application && application->GetMainWindow(&mainWindow) && ReadHostSettings(settings);
}

bool PreloadComponents()
{
    if (HostEnvironment()->PreloadRarizad(PRELOAD_SECTION))
        return true;
    ReportError(TXT_COMPONENTS_NOT_LOADED);
    return false;
}

BOOL ConnectDatabaseSession(IDatabaseSession& session, ConnectionChoice choice)
{
    if (choice == ConnectionChoice::Stored)
    {
        // Written before the attempt, so it stays written even if connecting fails.
        WriteProfileText(PROMPT_SECTION, PROMPT_KEY, "0");
        return session.Connect(SESSION_STORED_CHOICE);
    }
    // The choice of connection is a dialog, which must be seen.
    const bool updating = IsScreenUpdating();
    // Screen updating is switched on only if it was off, and switched off again only in that case,
    // whether or not the connection was made.
    if (!updating)
        TellExcel(xlfEcho, true);
    const BOOL connected = session.Connect(SESSION_PROMPT);
    if (!updating)
        TellExcel(xlfEcho, false);
    return connected;
}

ComPtr<IDatabaseSession> HostDatabaseSession(IHostApplication* application)
{
    IComponent* session = nullptr;
    if (!application || !application->GetDatabaseSession(&session))
        return nullptr;
    return QueryAs<IDatabaseSession>(session);
}

} // namespace

// Passes on changes only: a second call with the same value returns before it reaches the host.
// The value is kept even while there is no host application.
void CAddInSession::SetHostReady(int on)
{
    if (on == hostReady)
        return;
    hostReady = on;
    if (hostApplication)
        hostApplication->SetReady(on);
}

// Does its work once; later calls return TRUE until CloseSession resets initialized. The steps
// build on each other: attaching comes first, the profile then yields hostApplication and the
// settings, and the project object takes its place from that profile file.
BOOL CAddInSession::InitSession()
{
    if (initialized)
        return TRUE;
    CExcelSession guard;
    guard.ShowStatus(TXT_STATUS_INITIALIZING);

    // GetModuleHandleA loads nothing. A hit means the host library is already in this process, and
    // start-up stops before it takes any lock.
    if (GetModuleHandleA(HOST_LIBRARY_NAME))
    {
        ReportError(TXT_CLIENT_EXISTS);
        return FALSE;
    }
    CModuleApp* application = Application();
    if (!application)
        return FALSE;
    // DetachFromHost gives back as many locks as are counted here. With 0 there is nothing to give
    // back, so the return below needs no undo.
    hostLockCount = application->AttachHost(nullptr);
    if (hostLockCount == 0)
        return FALSE;

    // Covers every return from here to Dismiss. The client libraries are freed before the host is
    // detached, the order that CloseSession keeps too.
    ScopeExit undo([this] {
        FreeClientLibraries();
        DetachFromHost();
    });
    if (!OpenHostProfile(hostApplication))
        return FALSE;
    if (!LoadClientLibraries())
    {
        ReportText(NO_CLIENT_LIBRARIES);
        return FALSE;
    }
    if (!PreloadComponents() || !OpenProjectObject())
        return FALSE;

    // From here on the libraries and the host's locks belong to the running session, and
    // CloseSession gives them back.
    undo.Dismiss();
    initialized = true;
    return TRUE;
}

BOOL CAddInSession::LoadClientLibraries()
{
    char directory[MAX_PATH] = {};
    // An empty directory is refused as well, because it would leave \VNWIRE32.DLL, a path at the
    // root of the current drive.
    if (TP_GetRdapiPath(directory) == 0 || directory[0] == '\0')
        return FALSE;
    for (const char* library : CLIENT_LIBRARIES)
    {
        // clientLibraries keeps one handle and each Reset replaces it, which fits a list of one
        // library.
        clientLibraries.Reset(LoadLibraryA((std::string(directory) + library).c_str()));
        if (!clientLibraries)
            return FALSE;
    }
    return TRUE;
}

void CAddInSession::FreeClientLibraries()
{
    clientLibraries.Reset();
}

BOOL CAddInSession::OpenProjectObject()
{
    IEnvironment* environment = HostEnvironment();
    const char* profileFile = nullptr;
    if (!environment->GetProfileFile(&profileFile) || !profileFile)
        return FALSE;
    const std::string projectName = HostText(HOSTTEXT_PROJECT_NAME);
    if (projectName.empty())
        return FALSE;
    // The project file lies beside the profile file: C:\ADDIN\VNSHEET.INI and the project name
    // PROJ give C:\ADDIN\PROJ.VNJ.
    CPathParts parts(profileFile);
    parts.SetName(projectName);
    parts.SetExt(PROJECT_EXTENSION);
    const std::string& path = parts.GetPath();

    ComPtr<IComponent> project;
    if (!CompCreate(CLASSID_PROJECT, path.c_str(), nullptr, project.Put()))
        return FALSE;
    project->SetFlags(PROJECT_OBJECT_FLAG, TRUE);
    const ComPtr<IProjectFile> file = QueryAs<IProjectFile>(project.Get());
    if (!file)
        return FALSE;
    // An existing project is loaded. Only if that fails is a new one created and saved under the
    // same path, so the first start works without a project file.
    if (!file->Load(PROJECT_LOAD_FLAGS, path.c_str()) &&
        (!file->Create(PROJECT_HIDDEN, nullptr) || !file->SaveAs(PROJECT_QUIET, path.c_str())))
        return FALSE;

    IComponent* context = nullptr;
    return environment->GetContext(&context) && context &&
           CompSetObjectEx(context, CTXPROP_CURRENT_OBJECT, project.Get(), ITEMFLAG_LINK);
}

// Needs a successful InitSession first. When already connected it only has KeepConnection renew
// the link, and choice has no effect.
BOOL CAddInSession::ConnectSession(ConnectionChoice choice)
{
    CExcelSession guard;
    if (IsConnected())
        return KeepConnection();
    if (!initialized)
        return FALSE;
    // Each failure below drops the dictionary again, so the session doesn't hold one without a
    // connection made here.
    ScopeExit undo([this] { dictionary.Reset(); });
    const HostNotReady busy(this);
    guard.ShowStatus(TXT_STATUS_INITIALIZING);

    const ComPtr<IDatabaseSession> session = HostDatabaseSession(hostApplication);
    if (!session || !ConnectDatabaseSession(*session, choice))
        return FALSE;
    IComponent* lent = nullptr;
    if (!hostApplication->GetDataDictionary(&lent) || !lent)
        return FALSE;
    // The host only lends the pointer; Share takes a reference that the session can keep after
    // this call.
    dictionary = ComPtr<IComponent>::Share(lent);
    undo.Dismiss();
    // Connected from here on: the walk below reads the attached databases, which needs the connection.
    connected = true;

    // Selects the first attached database that is in the context and then stops. Finding none is
    // no failure: the connection stands and the result is still TRUE.
    const int count = GetAttachedDatabaseCount();
    for (int index = 0; index < count; ++index)
    {
        std::string name;
        if (!GetAttachedDatabase(index, name, DatabaseText::Name) || !IsDatabaseInContext(name))
            continue;
        SelectDatabase(name);
        // The name may be listed already. A second entry would make FindMeasure and
        // FindMeasureByLabel search the same database twice.
        if (std::ranges::find(attachedNames, name) == attachedNames.end())
            attachedNames.push_back(name);
        break;
    }
    return TRUE;
}

// While the link holds, the database session answers at once. Once it is known lost, the session opens a new one
// through the connection chosen before, with its own task window and none of the databases attached through the old
// one; what was learnt of those is forgotten.
BOOL CAddInSession::KeepConnection()
{
    const ComPtr<IDatabaseSession> session = HostDatabaseSession(hostApplication);
    // The handles must be read before Connect, which may replace the session; a different window
    // afterwards shows that it did. If the handles can't be read afterwards, nothing is forgotten.
    SessionHandles before{}, after{};
    if (!session || !session->GetHandles(&before) || !session->Connect(SESSION_STORED_CHOICE))
        return FALSE;
    if (session->GetHandles(&after) && after.window != before.window)
    {
        ClearDimensionValueCache();
        attachedNames.clear();
        measureNames.clear();
        measureLabels.clear();
        measureFlags.clear();
    }
    return TRUE;
}

BOOL CAddInSession::DisconnectSession()
{
    // A detached database stays listed, so only attached ones keep the connection.
    if (GetAttachedDatabaseCount() >= 1)
        return FALSE;
    BOOL result = FALSE;
    if (IsConnected())
        if (const ComPtr<IDatabaseSession> session = HostDatabaseSession(hostApplication))
            result = session->Disconnect2(DISCONNECT_NO_CONFIRM);
    // Cleared whatever Disconnect2 reports. initialized stays set, so ConnectSession can be called
    // again without another InitSession.
    connected = false;
    return result;
}

// Takes things down in the reverse direction of start-up. The dictionary and the current database
// are closed while the connection holds, then the session's references and libraries go, then the
// environment closes what is left, and the host's locks are given back last.
void CAddInSession::CloseSession()
{
    IEnvironment* environment = HostEnvironment();
    if (IsConnected())
    {
        ClearDimensionValueCache();
        dictionary->Close(0);
        IComponent* current = nullptr;
        if (environment && environment->GetCurrentDatabase(&current))
            if (const ComPtr<IDatabaseSession> session = QueryAs<IDatabaseSession>(current))
                session->Close(TRUE);
    }
    dictionary.Reset();
    connected = false;
    initialized = false;
    FreeClientLibraries();
    if (environment)
    {
        environment->SetCurrentDatabase(nullptr);
        environment->CloseAll();
    }
    DetachFromHost();
}

void CAddInSession::DetachFromHost()
{
    // The pointer is lent by the host, so it is cleared before the locks are released and can't be
    // used after them.
    hostApplication = nullptr;
    // Counts the member itself down: with 3 locks DetachHost runs three times, and a second call
    // finds 0 and detaches nothing.
    if (CModuleApp* application = Application())
        for (; hostLockCount > 0; --hostLockCount)
            application->DetachHost();
}
