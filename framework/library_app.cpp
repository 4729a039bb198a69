#include "framework/library_app.h"

#include "standins/vnfault/vnfault.h"

WORD CLibraryApp::AttachHost(HINSTANCE host)
{
    EH_Initialize();
    const WORD locks = CModuleApp::AttachHost(host);
    if (locks == 0)
        EH_Terminate(); // no detachment will follow
    if (locks == 1)
    {
        m_resourceLibrary.Load(m_resourceLibraryName);
        SetResourceHandle(m_resourceLibrary.Handle());
    }
    return locks;
}

WORD CLibraryApp::DetachHost()
{
    const WORD locks = GetLockCount();
    if (locks > 0)
        EH_Terminate();
    if (locks == 1)
    {
        SetResourceHandle(nullptr);
        m_resourceLibrary.Free();
    }
    return CModuleApp::DetachHost();
}
