// Pictures of windows, for people to look at and for the documents.
#pragma once

#include <windows.h>

#include <string>

// Brings a top-level window to the front and saves what the screen shows of it as bin/pictures/<name>.png.
void SaveWindowPicture(HWND window, const std::string& name);
