// FAULTY.DLL, a run time that has no service interfaces and takes one client at a time. It detaches whoever asks.
#include "framework/module_app.h"

namespace
{
class CFaultyHost : public CModuleApp
{
public:
    WORD AttachHost(HINSTANCE) override { return m_clients == 0 ? ++m_clients : 0; }
    WORD DetachHost() override { return --m_clients; }
    WORD GetLockCount() override { return m_clients; }

private:
    WORD m_clients = 0;
};

CFaultyHost g_app;
} // namespace
