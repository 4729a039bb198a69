// The dialogs come with the wizard. Until they are there, each step ends as cancelled and the others show nothing,
// so that the commands around them keep their whole behaviour.
#include "sheet/commands/dialogs.h"

int ShowWizardStep(CQueryDoc&, HWND, int)
{
    return IDCANCEL;
}

void ShowOptionsSheet(HWND) {}

void ShowDatabaseDialog(HWND) {}

void ShowAboutBox(HWND, std::string_view) {}
