// Stopping the personal server.
#include <windows.h>
#include <tlhelp32.h>

#include "services/vnsrv/commands.h"
#include "services/vnsrv/connection.h"
#include "support/message_wait.h"
#include "support/text.h"

namespace
{

// Compared in any case with the file name up to its last dot, so "pvnwin.exe" matches.
constexpr char PERSONAL_SERVER_MODULE[] = "PVNWIN";

bool IsPersonalServerRunning()
{
    // A failed snapshot is an invalid handle value and not null, hence the conversion. It then
    // counts as "not running", which ends the wait.
    const OwnedHandle processes(ValidOrNull(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
    // The structure's size must be filled in before Process32First accepts it.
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

} // namespace

short vdm::ShutdownPersonalServer(DMRec* database)
{
    const dm::ErrorCounter errors;
    // Only a server that took the exit command is waited for; one that did not would go on running
    // and hold up the wait.
    const bool told = static_cast<bool>(Reply(database, MakeScript(Keyword(IDS_EXIT), database->heap, 10120), 10121));
    if (told)
    {
        // A window that runs during the wait must not take the task away from under the caller.
        const dm::TaskWait waiting(database->Task());
        DispatchMessagesWhile(IsPersonalServerRunning);
    }
    return errors.Added();
}
