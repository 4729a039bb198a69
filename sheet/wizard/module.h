// Where the wizard's dialogs, cursors and bitmaps are: VNSHEET.XLL, or a test program that carries the same script.
#pragma once

#include <windows.h>

#include <string>

// The module that holds this code.
HINSTANCE WizardModule();

// Calls WinHelp on the add-in's help file. Nothing happens while the add-in's folder is unknown.
void ShowHelpContext(HWND window, DWORD context);
