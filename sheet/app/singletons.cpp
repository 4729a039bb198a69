#include "sheet/app/singletons.h"

#include "sheet/base/addin/opening.h"
#include "sheet/base/excel/automation_client.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/reopen_query.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/session.h"

void CreateSingletons()
{
    EnsureSession();
    // The query manager reads a query back with the reopening step, which lives above it.
    MakeQueryManager(ReopenQuery);
    // The settings know nothing of queries; the switch between drop-downs and labels redraws through this.
    CSettings::SetShowDropdownObserver(RedrawPageControls);
}

void DestroySingletons()
{
    // The documents release their server results as they go, through the session's host, which stays.
    DestroyQueryManager();
}

void AbandonSingletons()
{
    AbandonQueryManager();
    AbandonSession();
}

void CloseAddIn()
{
    if (CQueryManager* manager = QueryManager())
        manager->CloseAll();
    WithdrawFromExcel();
    if (CAddInSession* session = Session(); session && session->IsInitialized())
        session->CloseSession();
    DestroySession();
    ReleaseAutomationClient();
}
