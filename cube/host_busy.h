// Tells the host that it is not ready for the length of a scope, in which a request blocks the thread.
#pragma once

#include "framework/module_app.h"

class [[nodiscard]] HostBusy : Pinned
{
public:
    explicit HostBusy(bool wanted = true) : m_host(wanted ? HostApplication() : nullptr)
    {
        if (m_host)
            m_host->SetIdle(FALSE);
    }

    ~HostBusy()
    {
        if (m_host)
            m_host->SetIdle(TRUE);
    }

private:
    IHostApplication* m_host;
};
