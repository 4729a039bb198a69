// LNKMIG16 <product> <directory> [y]: upgrades a product's stored connection settings.
#include "setup/signal_window.h"
#include "setup/upgrade/upgrade.h"
#include "support/handles.h"

const char PROGRAM_NAME[] = "LNKMIG16";

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand)
{
    RunUpgrade(commandLine, OwnedModule(LoadLibraryA("tvcdirs.dll")).Get());
    RunSignalWindow(instance, showCommand);
    BroadcastSpawnSignal(SpawnSignal::UpgradeFinished);
    return 1;
}
