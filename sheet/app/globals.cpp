#include "sheet/app/globals.h"

#include "sheet/query/query_manager.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/component_client.h"
#include "sheet/session/session.h"
#include "sheet/settings/settings.h"

namespace
{

std::unique_ptr<CAddInSession> session;
std::unique_ptr<CComponentClient> componentClient;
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

CComponentClient* ComponentClient()
{
    return componentClient.get();
}

CQueryManager* QueryManager()
{
    return queryManager.get();
}

void CreateSingletons()
{
    EnsureSession();
    componentClient = std::make_unique<CComponentClient>();
    queryManager = std::make_unique<CQueryManager>();
    // The settings know nothing of queries; the switch between drop-downs and labels redraws through this.
    CSettings::SetShowDropdownObserver(RedrawPageControls);
}

void DestroySingletons()
{
    // Documents release their components through the session's host, so they go first.
    queryManager.reset();
    componentClient.reset();
}

void AbandonSingletons()
{
    static_cast<void>(queryManager.release());
    static_cast<void>(componentClient.release());
    static_cast<void>(session.release());
}
