// The add-in's menu on Excel's worksheet menu bar, and its items in the Help menu.
#pragma once

#include <windows.h>

#include <optional>

void AddMenus();
void RemoveMenus();

// The command id of the first item of the add-in's menu; nothing when Excel's window does not show that menu.
std::optional<UINT> GetFirstMenuCommandId(HWND excelWindow);
