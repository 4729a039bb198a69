// The objects run time for a test: the test program attaches as a client, as the add-in does, and loads component
// libraries. While a RunningHost lives, the framework's helpers (CompCreate, HostApplication() ...) work in the test.
// Link `host_fixture`, and name the libraries' `_dll` targets under NEEDS.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "standins/vnwatch/vnwatch.h"
#include "tests/harness/error_stack.h"
#include "tests/harness/files.h"

class RunningHost : IHostObserver, Pinned
{
public:
    // Loads the libraries, such as {"VNPRISM.DLL", "VNSOURCE.DLL"}, in that order.
    explicit RunningHost(const std::vector<std::string>& libraries = {});

    // Fails the test when an object is still alive or a library stays loaded: declare the host before the objects.
    ~RunningHost();

    // The profile file is VNSHEET.INI in a directory of this host's own. It starts empty.
    const TemporaryDirectory& Directory() const { return m_directory; }
    std::string ProfileFile() const { return m_directory.Path("VNSHEET.INI"); }
    void SetProfileValue(const char* section, const char* key, const std::string& value) const;

    CModuleApp& Client() { return m_client; }
    IRunTimeControl& Control() const { return *m_control; }
    HostSettings& Settings() const { return *m_control->Settings(); }
    const HostState& State() const { return *m_control->State(); }

    // The host's own objects, lent; null when the class is not loaded.
    IComponent* Context() const;
    IComponent* Session() const;
    IComponent* Dictionary() const;

    // Registers a CComponent of the test's as a class, from a definition such as "class 1020 WindowOwner". The class
    // overrides CreateDefaultObject or CreateInstance to make instances of its own type. Answers the class object.
    template <class Class = CComponent>
    IComponent* AddClass(const char* definition, DWORD flags = 0)
    {
        return AddClassObject(NewComponent<Class>(flags | OBJFLAG_CLASS).Get(), definition);
    }

    // What the host application was told since the last take: "SetIdle(0)", "SetHelpContext(12)", "ShowHelp(12)" ...
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }
    std::vector<std::string> TakeStatusTexts() { return std::exchange(m_statusTexts, {}); }
    std::vector<EventRecord> TakeObjectEvents() { return std::exchange(m_objectEvents, {}); }

    // The entries that ShowErrors was to show. No box comes up for them, unless `showsErrorBoxes` is set.
    Errors TakeShownErrors() { return std::exchange(m_shownErrors, {}); }
    bool showsErrorBoxes = false;

    // Script events reach only the objects that Control().SetEventMask has marked.
    std::function<void(IComponent* object, DWORD event, IDispatch* argument, short* result)> onScriptEvent;
    std::function<BOOL(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save)> onRunDialog;

private:
    IComponent* AddClassObject(IComponent* classObject, const char* definition);

    void OnCall(const char* operation, long argument) override;
    void OnStatusText(const char* text) override { m_statusTexts.emplace_back(text); }
    void OnObjectEvent(const EventRecord& event) override { m_objectEvents.push_back(event); }
    void OnScriptEvent(IComponent* object, DWORD event, IDispatch* argument, short* result) override;
    BOOL OnShowErrors() override;
    BOOL OnRunDialog(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save) override;

    ErrorStackScope m_errorStack;
    TemporaryDirectory m_directory;
    CModuleApp m_client;
    ComPtr<IRunTimeControl> m_control;
    std::vector<std::string> m_libraries;
    bool m_wasLoaded; // an earlier test has left something behind, and has failed for it
    std::vector<std::string> m_calls;
    std::vector<std::string> m_statusTexts;
    std::vector<EventRecord> m_objectEvents;
    Errors m_shownErrors;
};

// The control of the run time that is in the process, whoever loaded it; null when none is.
ComPtr<IRunTimeControl> LoadedRunTimeControl();

// Through IPersistStream, as the add-in stores a query. A failed save fails the test.
std::string SaveToBytes(IComponent* object);
bool LoadFromBytes(IComponent* object, std::string_view bytes);

std::string NameOf(IComponent* object);
std::vector<std::string> ChildNames(IComponent* parent);
