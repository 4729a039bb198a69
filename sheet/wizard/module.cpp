#include "sheet/wizard/module.h"

#include "sheet/wizard/list_widths.h"

HINSTANCE WizardModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&WizardModule), &module);
    return module;
}

void ShowHelpContext(HWND window, DWORD context)
{
    std::string file;
    if (GetHelpPath(file, false))
        WinHelpA(window, file.c_str(), HELP_CONTEXT, context);
}
