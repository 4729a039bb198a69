// The modal dialogs that the commands open: the wizard's three steps, the options sheet, the database dialog and the
// about box. Each is shown in front of Excel's window, inside the caller's DialogBracket.
#pragma once

#include <windows.h>

#include <string_view>

class CQueryDoc;

// The add-in's help file, in the add-in's folder: the dialogs' Help buttons and the Help command open it.
inline constexpr char ADD_IN_HELP_FILE[] = "VSYHELP.HLP";

// How a step of the wizard ends: one step back or on, Finish (IDOK) or Cancel (IDCANCEL).
inline constexpr int WIZARD_BACK = 256;
inline constexpr int WIZARD_NEXT = 257;
inline constexpr int WIZARD_FIRST_STEP = 1;
inline constexpr int WIZARD_LAST_STEP = 3;

// Shows one wizard page on `query`: the databases and measures, the layout, or the start cell.
int ShowWizardStep(CQueryDoc& query, HWND parent, int step);

void ShowOptionsSheet(HWND parent);
void ShowDatabaseDialog(HWND parent);
void ShowAboutBox(HWND parent, std::string_view version);
