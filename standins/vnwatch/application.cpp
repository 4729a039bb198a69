// IHostApplication, and IRunTimeControl, through which a test plays the program that stands behind it.
#include <algorithm>

#include "include/cube/session.h"
#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/core/deferred_deletion.h"
#include "standins/vnwatch/run_time.h"
#include "support/text.h"

namespace
{
// Counts disables that are not yet undone. Two disables and one enable leave 1, still disabled; an
// enable too many stays at 0 and earns no credit against the next disable.
void Nest(int& disabledDepth, BOOL enable)
{
    disabledDepth = enable ? std::max(disabledDepth - 1, 0) : disabledDepth + 1;
}

// Answers clients from the settings that a test made, notes what they ask for in the state, and
// reports it to the observer if there is one. It keeps nothing itself: all data lives in the
// RunTime that it shares with Control.
class Application final : public InterfacePart<IHostApplication, RunTime>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE GetStandardObject(ClassId classId, IComponent** object) override
    {
        // Any other class id is refused by lending null, even if the run time could find an object
        // for it.
        const bool known =
            classId == CLASSID_APPLICATION || classId == CLASSID_BRIDGE_FOLDER || classId == CLASSID_1021;
        return Lend(known ? Owner().StandardObject(classId) : nullptr, object);
    }

    BOOL STDMETHODCALLTYPE IsEventHookOn() override { return Owner().settings.eventHookOn; }

    BOOL STDMETHODCALLTYPE HandleObjectEvent(EventRecord* event) override
    {
        // The observer is optional and has no say in the answer: a client gets TRUE for any event
        // that is not null.
        if (Owner().observer && event)
            Owner().observer->OnObjectEvent(*event);
        return event != nullptr;
    }

    // The session's own "connected" property would not do: this must hold while the dictionary opens and closes.
    BOOL STDMETHODCALLTYPE HasDataDictionary() override
    {
        // The session is looked up anew at each call, so a change of the current database shows at
        // once. Without a session the answer is FALSE.
        const auto session = QueryAs<IDatabaseSession>(Owner().CurrentDatabase());
        return session && session->IsConnected();
    }

    BOOL STDMETHODCALLTYPE QueryDisconnect() override { return Owner().settings.allowsDisconnect; }

    BOOL STDMETHODCALLTYPE GetDatabaseSession(IComponent** session) override
    {
        return Lend(Owner().DatabaseSession(), session);
    }

    BOOL STDMETHODCALLTYPE GetDataDictionary(IComponent** dictionary) override
    {
        return Lend(Owner().StandardObject(CLASSID_DATA_DICTIONARY), dictionary);
    }

    BOOL STDMETHODCALLTYPE GetHelpContext(DWORD* id) override
    {
        *id = Owner().state.helpContext;
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE SetHelpContext(DWORD id) override
    {
        Owner().state.helpContext = id;
        return Report("SetHelpContext", id);
    }

    BOOL STDMETHODCALLTYPE ShowHelp() override { return Report("ShowHelp", Owner().state.helpContext); }
    BOOL STDMETHODCALLTYPE GetViewObject(IComponent** view) override { return Lend(Owner().settings.viewObject, view); }

    BOOL STDMETHODCALLTYPE GetMainWindow(HWND* window) override
    {
        *window = Owner().settings.mainWindow;
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE SetStatusText(const char* text) override
    {
        // A null text reaches the observer as an empty string, so an observer need not test for
        // null.
        if (Owner().observer)
            Owner().observer->OnStatusText(text ? text : "");
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE SetIdle(BOOL idle) override
    {
        Owner().state.idle = idle;
        return Report("SetIdle", idle);
    }

    BOOL STDMETHODCALLTYPE SetModal(BOOL modal) override
    {
        Owner().state.modal = modal;
        return Report("SetModal", modal);
    }

    BOOL STDMETHODCALLTYPE IsModal() override { return Owner().state.modal; }

    BOOL STDMETHODCALLTYPE EnableModeless(BOOL enable) override
    {
        // Only the count changes here; no window is touched, unlike in EnableWindows.
        Nest(Owner().state.modelessDisabled, enable);
        return Report("EnableModeless", enable);
    }

    BOOL STDMETHODCALLTYPE EnableWindows(BOOL enable) override
    {
        Nest(Owner().state.windowsDisabled, enable);
        // The count is changed first, as the window follows the new depth: after FALSE, FALSE,
        // TRUE the depth is 1 and the window stays disabled until one more TRUE. A run without a
        // main window still counts and reports.
        if (const HWND window = Owner().settings.mainWindow)
            EnableWindow(window, Owner().state.windowsDisabled == 0);
        return Report("EnableWindows", enable);
    }

    BOOL STDMETHODCALLTYPE GetServerOverride(BSTR* server) override
    {
        const char* name = Owner().settings.serverOverride;
        *server = name ? MakeBstr(name).Detach() : nullptr;
        // With no override set, the caller gets a null string and FALSE. Otherwise the string was
        // detached above and is the caller's to free.
        return *server != nullptr;
    }

    BOOL STDMETHODCALLTYPE DeferDelete(IDeletableComponent* component) override
    {
        // The component is handed on to be deleted later, so a client may ask for this while the
        // component is still in use further up the call stack.
        DeleteWhenIdle(component);
        return TRUE;
    }

private:
    // Answers TRUE with or without an observer, so that the methods above can return it as their
    // own success. State is changed before the report, so an observer that reads it sees the new
    // value.
    BOOL Report(const char* operation, long argument)
    {
        if (Owner().observer)
            Owner().observer->OnCall(operation, argument);
        return TRUE;
    }
};

// The test's side of the same RunTime. Settings are given out for writing and the state for
// reading only; since Application reads both at each call, a changed setting works from the
// client's next call on.
class Control final : public InterfacePart<IRunTimeControl, RunTime>
{
public:
    using InterfacePart::InterfacePart;

    HostSettings* STDMETHODCALLTYPE Settings() override { return &Owner().settings; }
    const HostState* STDMETHODCALLTYPE State() override { return &Owner().state; }
    // Null ends the reporting, as Application tests the pointer before each use.
    void STDMETHODCALLTYPE SetObserver(IHostObserver* observer) override { Owner().observer = observer; }

    BOOL STDMETHODCALLTYPE SetEventMask(IComponent* object, DWORD mask) override
    {
        // An object for which no Core is found is left alone and answered with FALSE, so a test
        // can tell that its mask was not set.
        Core* core = Core::Of(object);
        if (core)
            core->SetEventMask(mask);
        return core != nullptr;
    }

    BOOL STDMETHODCALLTYPE DefineClass(IComponent* classObject, const char* definition) override
    {
        return DefineClassObject(classObject, TextOrEmpty(definition));
    }

    long STDMETHODCALLTYPE CountObjects() override { return Core::CountAlive(); }

    BOOL STDMETHODCALLTYPE HideProperty(IComponent* object, ULONG_PTR id) override
    {
        // As with the event mask, FALSE means that the object has no Core and nothing was hidden.
        Core* core = Core::Of(object);
        if (core)
            core->HideProperty(id);
        return core != nullptr;
    }
};
} // namespace

// This part and the control must be made with the same RunTime, or a test's settings and observer
// would not reach the clients' calls.
std::shared_ptr<IHostApplication> MakeApplication(CInterfaceMap& map, RunTime& runTime)
{
    return std::make_shared<Application>(map, runTime);
}

std::shared_ptr<IRunTimeControl> MakeControl(CInterfaceMap& map, RunTime& runTime)
{
    return std::make_shared<Control>(map, runTime);
}
