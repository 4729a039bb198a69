#include "services/vnsrv/connection.h"

#include <algorithm>
#include <cstring>

#include "standins/vnwire/vnwire.h"
#include "support/text.h"

using namespace vdm;

namespace
{

constexpr int LAST_MAPPED_NETWORK_CODE = 8;
constexpr UINT FIRST_WINEXEC_SUCCESS = 32;

bool Fail(VDM_CTRL_struct& control, short error)
{
    control.lastError = error;
    return false;
}

bool StartNetwork(VDM_CTRL_struct& control, HWND window)
{
    control.netReady = control.netReady || NL_Initialize(window);
    return control.netReady;
}

void EndNetwork(VDM_CTRL_struct& control)
{
    NL_Terminate();
    control.netReady = false;
}

bool TryConnect(VDM_CTRL_struct& control, const char* binding, WORD securityLevel)
{
    control.connection = NL_Connect(binding, 0, control.hostWindow, securityLevel);
    return control.connection != 0;
}

// The attempt that follows the start of the server or the making of a binding.
bool ConnectAgain(VDM_CTRL_struct& control, const char* binding, WORD securityLevel, DMERR_LOCATION location)
{
    control.serverStarted = true;
    if (!TryConnect(control, binding, securityLevel))
    {
        control.lastError = MapNetError(NL_GetLastError());
        return Serious(MSG_SERVER_UNREACHABLE, location);
    }
    control.disconnectAtEnd = true;
    return true;
}

bool KeepBinding(VDM_CTRL_struct& control, std::string_view binding, DMERR_LOCATION location)
{
    control.directConnect = true;
    if (binding.size() >= VDM_BINDING_SIZE)
    {
        control.lastError = VDMERR_BINDING_TOO_LONG;
        return Serious(MSG_BINDING_TOO_LONG, location);
    }
    return CopyText(binding, control.stringBinding, VDM_BINDING_SIZE);
}

bool StartPersonalServer(VDM_CTRL_struct& control, const char* commandLine)
{
    const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const UINT result = WinExec(commandLine, SW_SHOWMINIMIZED);
    SetErrorMode(errorMode);
    if (result >= FIRST_WINEXEC_SUCCESS)
        return true;

    const auto fail = [&](VDM_ERROR error, Message message, DMERR_LOCATION location) {
        control.lastError = error;
        return Serious(message, location);
    };
    switch (result)
    {
    case ERROR_FILE_NOT_FOUND:
        return fail(VDMERR_START_NO_FILE, MSG_START_NO_FILE, 1521);
    case ERROR_PATH_NOT_FOUND:
        return fail(VDMERR_START_NO_PATH, MSG_START_NO_PATH, 1522);
    case ERROR_NOT_ENOUGH_MEMORY:
        return fail(VDMERR_START_NO_MEMORY, MSG_START_NO_MEMORY, 1523);
    default:
        return fail(VDMERR_START_FAILED, MSG_START_FAILED, 1524);
    }
}

bool ConnectPersonal(VDM_CTRL_struct& control, const char* commandLine, WORD securityLevel)
{
    if (!TryConnect(control, nullptr, securityLevel))
        return StartPersonalServer(control, commandLine) && ConnectAgain(control, nullptr, securityLevel, 1525);
    control.directConnect = true;
    control.disconnectAtEnd = true;
    return true;
}

bool ConnectRemote(VDM_CTRL_struct& control, const char* server, WORD securityLevel)
{
    if (TryConnect(control, server, securityLevel))
    {
        control.disconnectAtEnd = KeepBinding(control, server, 1531);
        return control.disconnectAtEnd;
    }

    const int answer = NL_MakeBinding(server, static_cast<const char*>(Heap_GetAddress(control.identityUser)),
                                      static_cast<const char*>(Heap_GetAddress(control.identityPassword)),
                                      control.stringBinding, VDM_BINDING_SIZE);
    ForgetIdentity(control);
    if (answer != 0)
    {
        control.stringBinding[0] = '\0';
        return Fail(control, MapNetError(answer));
    }
    return ConnectAgain(control, control.stringBinding, securityLevel, 1532);
}

// Such a connection outlives the database object unless the caller asks otherwise.
bool ConnectBinding(VDM_CTRL_struct& control, const char* binding, WORD securityLevel)
{
    if (!TryConnect(control, binding, securityLevel))
        return Fail(control, MapNetError(NL_GetLastError()));
    return KeepBinding(control, binding, 1541);
}

bool KeepText(DWORD& block, std::string_view text, DM_HANDLE heap, DMERR_LOCATION location)
{
    return text.empty() || CopyText(text, KeptBuffer(block, text.size() + 1, heap, location), text.size() + 1);
}

short KeepIdentity(VDM_CTRL_struct& control, DM_HANDLE task, const char* user, const char* password)
{
    ForgetIdentity(control);
    const DM_HANDLE heap = BDM_ObjDecodeHeap(task);
    if (heap == 0)
        return VDMERR_NO_HEAP;
    if (KeepText(control.identityUser, TextOrEmpty(user), heap, 6802) &&
        KeepText(control.identityPassword, TextOrEmpty(password), heap, 6803))
        return VDMERR_NONE;
    ForgetIdentity(control);
    return VDMERR_NO_MEMORY;
}

short ApplyIdentity(DM_HANDLE task, int kind, const char* user, const char* password, const char* domain)
{
    const auto outcome = [](int answer) { return answer == 0 ? short{VDMERR_NONE} : MapNetError(answer); };
    switch (kind)
    {
    case VDMIDENTITY_USER:
        return outcome(NL_SetIdentityUser(user, domain, password));
    case VDMIDENTITY_KIND2:
        return outcome(NL_SetIdentityKind2(user, domain, password));
    case VDMIDENTITY_KIND3:
        return outcome(NL_SetIdentityKind3(user, password));
    case VDMIDENTITY_KEEP:
        return KeepIdentity(ControlOf(task), task, user, password);
    default:
        return VDMERR_BAD_IDENTITY_KIND;
    }
}

// Null, with a report, when the caller has no task.
const VDM_CTRL_struct* CallersControl(DMERR_LOCATION location)
{
    const DM_HANDLE task = DM_TaskLookup();
    if (BDM_IsNTaskValid(dm::SlotOf(task)))
        return &ControlOf(task);
    report.Internal(MSG_NO_TASK, location, DMERR_SERVICES);
    return nullptr;
}

} // namespace

bool vdm::Connect(VDM_CTRL_struct& control, const char* connectText, WORD securityLevel)
{
    if (!StartNetwork(control, control.hostWindow))
    {
        control.lastError = VDMERR_NETWORK_NOT_READY;
        return Serious(MSG_NETWORK_FAILED, 1503);
    }
    switch (control.connectKind)
    {
    case VDMCONNECT_PERSONAL:
        return ConnectPersonal(control, connectText, securityLevel);
    case VDMCONNECT_REMOTE:
        return ConnectRemote(control, connectText, securityLevel);
    case VDMCONNECT_BINDING:
        return ConnectBinding(control, connectText, securityLevel);
    default:
        return Fail(control, VDMERR_BAD_CONNECT_KIND);
    }
}

void vdm::LeaveNetwork(VDM_CTRL_struct& control)
{
    if (control.connection != 0 && control.disconnectAtEnd)
    {
        NL_Disconnect(std::exchange(control.connection, 0));
        control.disconnectAtEnd = false;
        control.directConnect = false;
    }
    if (control.netReady)
        EndNetwork(control);
}

void vdm::ForgetIdentity(VDM_CTRL_struct& control)
{
    if (void* const password = Heap_GetAddress(control.identityPassword))
        SecureZeroMemory(password, Heap_AllocSize(control.identityPassword));
    dm::FreeBlock(std::exchange(control.identityUser, 0));
    dm::FreeBlock(std::exchange(control.identityPassword, 0));
}

short vdm::MapNetError(int code)
{
    return static_cast<short>(code >= 0 && code <= LAST_MAPPED_NETWORK_CODE ? VDMERR_NETWORK_FIRST + code
                                                                            : int{VDMERR_NETWORK_OTHER});
}

BOOL WINAPI DM_SetIdentity(int kind, const char* user, const char* password, const char* domain)
{
    const DM_HANDLE task = DM_TaskLookup();
    VDM_CTRL_struct& control = ControlOf(task);
    control.lastError = VDMERR_UNKNOWN;
    if (!control.netReady)
    {
        const HWND window = DM_TaskGetHostWin(task);
        if (!window)
            return Fail(control, VDMERR_NO_HOST_WINDOW);
        if (!StartNetwork(control, window))
        {
            control.lastError = VDMERR_NETWORK_NOT_READY;
            return Serious(MSG_NETWORK_FAILED, 6801);
        }
    }

    control.lastError = ApplyIdentity(task, kind, user, password, domain);
    if (control.lastError != VDMERR_NONE)
        EndNetwork(control);
    return control.lastError == VDMERR_NONE;
}

short WINAPI DM_DBGETSERVERS(char* buffer, LONG length, LONG flags)
{
    constexpr int passedOn[] = {0, 1, 3, 4, 5};
    VDM_CTRL_struct& control = ControlOf(DM_TaskLookup());
    if (!StartNetwork(control, control.hostWindow))
        return VDMSERVERS_NETWORK_NOT_READY;
    const int answer = NL_GetServers(buffer, length, flags);
    return std::ranges::count(passedOn, answer) ? static_cast<short>(answer) : VDMSERVERS_OTHER;
}

WORD WINAPI DM_GetServerHandle()
{
    const VDM_CTRL_struct* const control = CallersControl(6400);
    return control ? control->connection : 0;
}

const char* WINAPI DM_GetStringBinding()
{
    const VDM_CTRL_struct* const control = CallersControl(6500);
    return control ? control->stringBinding : nullptr;
}

BOOL WINAPI DM_DMGRStartedVantrel()
{
    const VDM_CTRL_struct* const control = CallersControl(6600);
    return control && control->serverStarted;
}

short WINAPI DM_GetLastError()
{
    const DM_HANDLE task = DM_TaskLookup();
    return BDM_IsNTaskValid(dm::SlotOf(task)) ? ControlOf(task).lastError : short{VDMERR_NO_TASK};
}
