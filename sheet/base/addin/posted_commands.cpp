/*
 * Carries requests from worksheet functions to a later command by means of three flags.
 * PostRequest posts a command and sets a flag; ServePostedRequests clears one flag for each
 * command and does its work. A request whose flag is still set posts nothing more. The remaining
 * functions act at once, through Excel's own calls or a posted key.
 */
#include "sheet/base/addin/posted_commands.h"

#include "sheet/base/addin/menus.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/excel_window.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/settings.h"

namespace
{

bool pendingEnableDoubleClick = false;
bool pendingDisableDoubleClick = false;
// The command that fPostManualCalc posts is swallowed: it only has to keep the wizard from opening.
bool pendingSwallow = false;

int PostRequest(bool& pending)
{
    const HWND window = GetExcelWindow();
    const std::optional<UINT> command = GetFirstMenuCommandId(window);
    if (!command || !PostMessageA(window, WM_COMMAND, *command, 0))
        return 0;
    // Set only once the command is on its way. A flag without a command would swallow the user's
    // next choice of the wizard.
    pending = true;
    SetFocus(window);
    return 1;
}

ExcelValue ActiveSheetName()
{
    return AskExcel(xlSheetNm, TempActiveCell(0, 0));
}

} // namespace

bool ServePostedRequests()
{
    // Each request has posted a command of its own, so each command serves one.
    if (std::exchange(pendingEnableDoubleClick, false))
        fEnableDoubleClick();
    else if (std::exchange(pendingDisableDoubleClick, false))
        fDisableDoubleClick();
    else if (!std::exchange(pendingSwallow, false))
        return false;
    return true;
}

int WINAPI fPostManualCalc()
{
    // A request that is already pending counts as a success.
    return pendingSwallow || PostRequest(pendingSwallow);
}

int WINAPI fPostDoubleClick()
{
    return pendingEnableDoubleClick || PostRequest(pendingEnableDoubleClick);
}

int WINAPI fPostDisbableDoubleClick()
{
    return pendingDisableDoubleClick || PostRequest(pendingDisableDoubleClick);
}

int WINAPI fPostCalculate()
{
    const HWND window = GetExcelWindow();
    return window && PostMessageA(window, WM_KEYDOWN, VK_F9, 0);
}

int WINAPI fSetManualCalc()
{
    return SetCalculationMode(CALCULATION_MANUAL);
}

int WINAPI fEnableDoubleClick()
{
    // With double-clicks switched off in the settings this changes nothing and still answers 1.
    return !CSettings::IsDoubleClickEnabled() || TellExcel(xlcOnDoubleclick, ActiveSheetName(), "vnDblClick");
}

int WINAPI fDisableDoubleClick()
{
    // Without a macro name, ON.DOUBLECLICK gives the sheet its normal double-click back.
    return TellExcel(xlcOnDoubleclick, ActiveSheetName());
}
