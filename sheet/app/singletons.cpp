#include "sheet/app/singletons.h"

#include "sheet/base/addin/opening.h"
#include "sheet/base/excel/automation_client.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/page_controls.h"
#include "sheet/commands/reopen_query.h"
#include "sheet/session/session.h"

void CreateSingletons()
{
    EnsureSession();
    // The query manager reads a query back with the reopening step, which lives above it.
    MakeQueryManager(ReopenQuery);
    FollowDropdownSwitch();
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
