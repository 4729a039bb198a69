// How a setup helper tells the installer that it has finished: a window that lives for a second, and a broadcast.
#pragma once

#include <windows.h>

// The window's title. Each program defines its own.
extern const char PROGRAM_NAME[];

// lParam of WM_TARVIC_SPAWN.
enum class SpawnSignal
{
    WindowClosed = 0,
    UpgradeFinished = 1
};

void BroadcastSpawnSignal(SpawnSignal signal);

// Returns when the window has closed, or at once and without a broadcast when it cannot be made.
void RunSignalWindow(HINSTANCE instance, int showCommand);

extern "C" LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
