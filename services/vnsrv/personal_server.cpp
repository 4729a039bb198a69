// Stopping the personal server.
#include <windows.h>
#include <tlhelp32.h>

#include <optional>

#include "services/vnsrv/commands.h"
#include "services/vnsrv/connection.h"
#include "support/text.h"

namespace
{

constexpr char PERSONAL_SERVER_MODULE[] = "PVNWIN";
constexpr DWORD POLL_MILLISECONDS = 10;

bool IsPersonalServerRunning()
{
    const OwnedHandle processes(ValidOrNull(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
    PROCESSENTRY32 process{sizeof process};
    for (BOOL found = processes && Process32First(processes.Get(), &process); found;
         found = Process32Next(processes.Get(), &process))
    {
        const std::string_view file = process.szExeFile;
        if (EqualsNoCase(file.substr(0, file.rfind('.')), PERSONAL_SERVER_MODULE))
            return true;
    }
    return false;
}

// The caller's windows stay alive meanwhile, and its message loop still gets a request to quit.
void WaitForPersonalServerToEnd()
{
    std::optional<int> exitCode;
    for (bool running = true; running;)
    {
        running = IsPersonalServerRunning();
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            if (message.message == WM_QUIT)
                exitCode = static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (running)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, POLL_MILLISECONDS, QS_ALLINPUT);
    }
    if (exitCode)
        PostQuitMessage(*exitCode);
}

} // namespace

short vdm::ShutdownPersonalServer(DMRec* database)
{
    const dm::ErrorCounter errors;
    const bool told = static_cast<bool>(Reply(database, MakeScript(Keyword(IDS_EXIT), database->heap, 10120), 10121));
    if (told)
    {
        // A window that runs during the wait must not take the task away from under the caller.
        const dm::TaskWait waiting(database->Task());
        WaitForPersonalServerToEnd();
    }
    return errors.Added();
}
