#include "cube/module.h"

#include "cube/class_table.h"
#include "standins/vnfault/vnfault.h"
#include "support/text.h"

namespace
{
constexpr char RESOURCE_LIBRARY_NAME[] = "VNPRISMR";

CResourceLibrary g_resources;
CCubeApp g_application;
} // namespace

WORD CCubeApp::AttachHost(HINSTANCE host)
{
    EH_Initialize();
    const WORD locks = CModuleApp::AttachHost(host);
    if (locks == 0)
        EH_Terminate(); // no detachment will follow
    if (locks == 1)
    {
        g_resources.Load(RESOURCE_LIBRARY_NAME);
        SetResourceHandle(g_resources.Handle());
    }
    return locks;
}

WORD CCubeApp::DetachHost()
{
    const WORD locks = GetLockCount();
    if (locks > 0)
        EH_Terminate();
    if (locks == 1)
    {
        SetResourceHandle(nullptr);
        g_resources.Free();
    }
    return CModuleApp::DetachHost();
}

BOOL CCubeApp::FindClass(TextOrId name)
{
    return RegisterClasses(name, CubeClasses());
}

CResourceLibrary& CubeResources()
{
    return g_resources;
}

std::string CubeText(UINT id)
{
    return std::string(TextOrEmpty(g_resources.LoadString(id)));
}

BOOL GetCubeResourceHandle(HINSTANCE* instance)
{
    *instance = g_resources.Handle();
    return *instance != nullptr;
}
