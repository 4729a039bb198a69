#include "sheet/app/globals.h"

#include "sheet/query/query_manager.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/session.h"
#include "sheet/settings/settings.h"

namespace
{

std::unique_ptr<CAddInSession> session;
std::unique_ptr<CQueryManager> queryManager;

} // namespace

CAddInSession* Session()
{
    return session.get();
}

CAddInSession& EnsureSession()
{
    if (!session)
        session = std::make_unique<CAddInSession>();
    return *session;
}

void DestroySession()
{
    session.reset();
}

CQueryManager* QueryManager()
{
    return queryManager.get();
}

void CreateSingletons()
{
    EnsureSession();
    queryManager = std::make_unique<CQueryManager>();
    // The settings know nothing of queries; the switch between drop-downs and labels redraws through this.
    CSettings::SetShowDropdownObserver(RedrawPageControls);
}

void DestroySingletons()
{
    // The documents release their server results as they go, through the session's host, which stays.
    queryManager.reset();
}

void AbandonSingletons()
{
    static_cast<void>(queryManager.release());
    static_cast<void>(session.release());
}
