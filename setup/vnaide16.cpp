// VNAIDE16 -<COMMAND> <arguments>: runs one support command for the installer.
#include "setup/signal_window.h"
#include "setup/support_commands/commands.h"

const char PROGRAM_NAME[] = "VNAIDE16";

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand)
{
    ResultFile results(DefaultResultPath());
    const std::optional<int> exitCode = RunSupportCommand(commandLine, results, Drives());
    if (!exitCode)
        return 0;
    RunSignalWindow(instance, showCommand);
    results.MarkDone();
    return *exitCode;
}
