// The add-in's application object: one global instance in VNSHEET.XLL, made when Excel loads the library. It binds the
// add-in to the objects run time like a component library, and makes and destroys the add-in's singletons.
#pragma once

#include "framework/module_app.h"
#include "support/com_ptr.h"

inline constexpr char ADD_IN_APPLICATION_NAME[] = "vnsheet.dll";
inline constexpr char ADD_IN_PROFILE_KEY[] = "Tarvic\\ZOVI\\ExcelAddin";

class CAddInApp : public CModuleApp
{
public:
    CAddInApp() = default;
    ~CAddInApp() override = default;

    // DllMain calls these two. InitInstance refuses the load when the objects run time is not installed.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Puts the automation object into the running object table, once Excel has opened the add-in.
    void OfferAutomation();

    // The library's own module, remembered at load.
    HINSTANCE Instance() const { return m_instance; }
    void SetInstance(HINSTANCE instance) { m_instance = instance; }

    // Set when the library is unloaded because the process ends: ExitInstance then leaves the add-in's objects be.
    void SetProcessEnding() { m_processEnding = true; }

    // The one application object; null in a program that has none (a test that links the add-in's code makes its
    // own).
    static CAddInApp* Get();

private:
    HINSTANCE m_instance = nullptr;
    bool m_errorStackStarted = false;
    bool m_processEnding = false;
    // The automation object and its registration in the running object table.
    ComPtr<IUnknown> m_automation;
    DWORD m_activeObjectCookie = 0;
};
