/*
 * Answers the calls that Excel makes when it loads, lists or removes the add-in. The first
 * xlAutoOpen does the work, and its order matters: the names come before the menus whose items run
 * them, and the language library before the menu texts that are read from it. The step given to
 * SetOpeningStep runs last, so it has to be set before that first call.
 */
#include "sheet/base/addin/opening.h"

#include "sheet/base/addin/menus.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/addin/registration.h"
#include "sheet/base/excel/automation_client.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/language.h"

namespace
{

constexpr int ASK_FOR_TITLE = 1;
constexpr size_t TITLE_LENGTH = 248;

// Stays set after the add-in is closed.
bool opened = false;
void (*openingStep)() = nullptr;

} // namespace

extern "C" int WINAPI xlAutoOpen()
{
    if (std::exchange(opened, true))
        return 0;
    RegisterNames();
    OpenLanguageLibrary();
    AddMenus();
    fPostCalculate();
    ResetTempAndAutomation();
    if (openingStep)
        openingStep();
    return 1;
}

void SetOpeningStep(void (*step)())
{
    openingStep = step;
}

void WithdrawFromExcel()
{
    UnregisterNames();
    RemoveMenus();
}

extern "C" int WINAPI xlAutoAdd()
{
    return 1;
}

extern "C" int WINAPI xlAutoRemove()
{
    return 1;
}

extern "C" LPXLOPER WINAPI xlAddInManagerInfo(LPXLOPER action)
{
    // Static, because Excel reads the answer after the function has returned.
    static XLOPER refusal = ErrorValue(xlerrValue);
    static CountedText title;
    // An argument that is no number gives an empty optional, which differs from 1 and is refused
    // as well.
    if (NumberOf(AskExcel(xlCoerce, action, TempInt(xltypeInt))) != ASK_FOR_TITLE)
        return &refusal;
    // The Add-In Manager may ask for the title before xlAutoOpen has run.
    OpenLanguageLibrary();
    title.Assign(LoadText(TXT_ADD_IN_TITLE, "Vantrel Wizard", TITLE_LENGTH));
    return &title;
}
