// The library's one application object, and its start and end as Windows loads and unloads the library.
#include "sheet/app/app.h"

namespace
{
CAddInApp application;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processEnding)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        application.SetInstance(instance);
        return application.InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH)
    {
        if (processEnding)
            application.SetProcessEnding();
        application.ExitInstance();
    }
    return TRUE;
}
