#include "sheet/app/app.h"

#include "include/host.h"
#include "include/sheet_texts.h"
#include "sheet/api/automation_object.h"
#include "sheet/app/singletons.h"
#include "sheet/base/addin/opening.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/language.h"
#include "standins/vnfault/vnfault.h"

namespace
{

constexpr long ERROR_STACK_FLAGS = 1;

// What Windows answers when the run time or a library that it needs is not installed.
bool IsMissingLibrary(DWORD error)
{
    return error == ERROR_DLL_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_MOD_NOT_FOUND;
}

// Only loaded to see that it is there; the session loads it for good.
bool IsRunTimeMissing()
{
    const OwnedModule runTime(LoadLibraryA(HOST_LIBRARY_NAME));
    return !runTime && IsMissingLibrary(GetLastError());
}

} // namespace

CAddInApp* CAddInApp::Get()
{
    return dynamic_cast<CAddInApp*>(CModuleApp::Current());
}

BOOL CAddInApp::InitInstance()
{
    EH_InitializeWithFlags(ERROR_STACK_FLAGS);
    m_errorStackStarted = true;
    if (IsRunTimeMissing())
    {
        ReportError(TXT_LIBRARIES_NOT_FOUND);
        return FALSE;
    }
    CreateSingletons();
    // OLE starts threads of its own for the registration, which would wait for the loader's lock that this holds.
    SetOpeningStep([] {
        if (CAddInApp* app = Get())
            app->OfferAutomation();
    });
    return TRUE;
}

void CAddInApp::OfferAutomation()
{
    if (!m_automation)
        RegisterAutomationObject(m_automation, m_activeObjectCookie);
}

int CAddInApp::ExitInstance()
{
    if (m_processEnding)
    {
        // The libraries that the add-in's objects come from may have gone already; nothing of theirs is called.
        AbandonSingletons();
        return 0;
    }
    CloseLanguageLibrary();
    DestroySingletons();
    if (std::exchange(m_errorStackStarted, false))
        EH_Terminate();
    RevokeAutomationObject(m_automation, m_activeObjectCookie);
    return 0;
}
