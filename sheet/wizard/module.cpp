/*
 * Locates its own module from a function's address and opens help topics from the add-in's folder.
 */
#include "sheet/wizard/module.h"

#include "sheet/base/excel/workspace.h"
#include "sheet/wizard/modal_dialogs.h"

HINSTANCE WizardModule()
{
    HMODULE module = nullptr;
    // The lookup takes no reference, so callers must not free the module.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&WizardModule), &module);
    return module;
}

void ShowHelpContext(HWND window, DWORD context)
{
    const std::string folder = GetAddInFolder();
    if (!folder.empty())
        WinHelpA(window, (folder + ADD_IN_HELP_FILE).c_str(), HELP_CONTEXT, context);
}
