// The callbacks by which Excel closes the add-in.
#include "sheet/addin/opening.h"
#include "sheet/excel/automation_client.h"

extern "C" int WINAPI xlAutoClose()
{
    WithdrawFromExcel();
    ReleaseAutomationClient();
    return 1;
}
