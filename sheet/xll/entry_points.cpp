// The callback by which Excel closes the add-in. The library stays loaded; a later command starts a new session.
#include "sheet/addin/opening.h"
#include "sheet/excel/automation_client.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"

extern "C" int WINAPI xlAutoClose()
{
    if (CQueryManager* manager = QueryManager())
        manager->CloseAll();
    WithdrawFromExcel();
    if (CAddInSession* session = Session(); session && session->IsInitialized())
        session->CloseSession();
    DestroySession();
    ReleaseAutomationClient();
    return 1;
}
