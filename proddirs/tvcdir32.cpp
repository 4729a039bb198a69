// What only TvcDir32 has: starting the personal server and waiting for its end.
#include "include/tvcdir.h"
#include "proddirs/proddirs.h"
#include "support/handles.h"
#include "support/message_wait.h"
#include "support/text.h"

const char NETWORK_LAYER_FILE[] = "VNWIRE32.DLL";

namespace
{
struct StartedProcess
{
    OwnedHandle process;
    OwnedHandle thread;
};

StartedProcess g_server;

bool ServerRuns()
{
    DWORD exitCode = 0;
    return g_server.process && GetExitCodeProcess(g_server.process.Get(), &exitCode) && exitCode == STILL_ACTIVE;
}
} // namespace

DWORD WINAPI SpawnPVNProcess(const char* commandLine)
{
    g_server = {};
    STARTUPINFOA startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    std::string writable(TextOrEmpty(commandLine));
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return GetLastError();
    g_server = {OwnedHandle(started.hProcess), OwnedHandle(started.hThread)};
    return 0;
}

void WINAPI WaitForPVNShutdown()
{
    DispatchMessagesWhile(ServerRuns);
    g_server = {};
}
