// PVNWIN.EXE: listens on its pipe and gives each connection a thread. It shows nothing, so the command line's
// NOLOGO and ICONIZED change nothing.

#include <windows.h>

#include "standins/server/process/connection.h"
#include "standins/server/process/windows_host.h"
#include "standins/vnwire/pipe.h"
#include "support/handles.h"
#include "support/text.h"

namespace
{
constexpr DWORD PIPE_BUFFER_SIZE = 256u << 10;
constexpr int EXIT_ALREADY_RUNNING = 1;
constexpr int EXIT_CANNOT_LISTEN = 2;

server::WindowsHost host;

OwnedHandle Listen()
{
    return OwnedHandle(ValidOrNull(CreateNamedPipeA(
        wire::PipePath(host.ServerName()).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, PIPE_BUFFER_SIZE, PIPE_BUFFER_SIZE, 0, nullptr)));
}

// The thread takes the pipe over.
bool StartThread(LPTHREAD_START_ROUTINE routine, OwnedHandle pipe)
{
    const OwnedHandle thread(pipe ? CreateThread(nullptr, 0, routine, pipe.Get(), 0, nullptr) : nullptr);
    if (thread)
        pipe.Detach();
    return static_cast<bool>(thread);
}

DWORD WINAPI AwaitClient(void* listening)
{
    const OwnedHandle pipe(listening);
    const bool connected = ConnectNamedPipe(pipe.Get(), nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    if (!StartThread(AwaitClient, Listen()))
        TerminateProcess(GetCurrentProcess(), EXIT_CANNOT_LISTEN);
    try
    {
        if (connected)
            server::ServeConnection(pipe.Get(), host);
    }
    catch (const std::bad_alloc&)
    {
        // This client loses its connection; the others go on.
    }
    return 0;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int)
{
    const OwnedHandle onlyInstance(CreateMutexA(nullptr, FALSE, ("vantrel." + ToUpper(host.ServerName())).c_str()));
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return EXIT_ALREADY_RUNNING;

    // WinExec returns at the first message call and its caller connects only once, so the pipe must be there by then.
    if (!StartThread(AwaitClient, Listen()))
        return EXIT_CANNOT_LISTEN;

    const OwnedWindow listing(CreateWindowA(wire::SERVER_WINDOW_CLASS, wire::PipePath(host.ServerName()).c_str(), 0, 0,
                                            0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;)
        DispatchMessageA(&message);
    return 0;
}
