// VNAIDEW: only the signal, for an installer that has nothing else to wait for.
#include "setup/signal_window.h"

const char PROGRAM_NAME[] = "VNAIDEW";

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int showCommand)
{
    RunSignalWindow(instance, showCommand);
    return 0;
}
