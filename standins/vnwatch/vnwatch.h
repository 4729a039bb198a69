// What the stand-in run time offers beyond include/host.h: a test can play the program around it, which has windows,
// scripts and help. Ask the library's entry for IRunTimeControl. Deliverables never include this header.
#pragma once

#include "include/host.h"

inline constexpr IID IID_IRunTimeControl = SuiteGuid(0x00025CF0);

struct SelectorRequest
{
    const char* dimension; // SELECTOR_DIMENSION
    long mode;             // SELECTOR_MODE
};

// Lent until the next answer. An empty dimension is the one that the run starts on; without values it is a cancel.
struct SelectorAnswer
{
    const char* dimension = "";
    const char* const* values = nullptr;
    size_t count = 0;
};

// Takes the place of the Selector's dialog. tests/host_fixture/selector_answers.h has a queue of answers.
struct ISelectorAnswers
{
    // FALSE makes the run fail.
    virtual BOOL Next(const SelectorRequest& request, SelectorAnswer* answer) = 0;

protected:
    ~ISelectorAnswers() = default;
};

// What the surrounding program has decided. It all goes back to these values with the last detach.
struct HostSettings
{
    HWND mainWindow = nullptr;
    BOOL eventHookOn = FALSE;
    BOOL allowsDisconnect = TRUE;
    const char* serverOverride = nullptr;        // borrowed
    IComponent* viewObject = nullptr;            // borrowed
    ISelectorAnswers* selectorAnswers = nullptr; // borrowed
};

// What the components have asked of the host application.
struct HostState
{
    BOOL idle = TRUE;
    BOOL modal = FALSE;
    int windowsDisabled = 0; // nesting depths
    int modelessDisabled = 0;
    DWORD helpContext = 0;
};

struct IHostObserver
{
    // SetIdle, SetModal, EnableModeless, EnableWindows and SetHelpContext with their argument; ShowHelp with the
    // help context.
    virtual void OnCall(const char* operation, long argument) = 0;
    virtual void OnStatusText(const char* text) = 0;
    virtual void OnObjectEvent(const EventRecord& event) = 0;

    // The argument and the result word are null when the event has none.
    virtual void OnScriptEvent(IComponent* object, DWORD event, IDispatch* argument, short* result) = 0;

    // The error stack is about to be shown. Nonzero takes the place of the message box.
    virtual BOOL OnShowErrors() = 0;
    virtual BOOL OnRunDialog(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save) = 0;

protected:
    ~IHostObserver() = default;
};

struct IRunTimeControl : IUnknown
{
    static constexpr const IID& kIid = IID_IRunTimeControl;

    virtual HostSettings* STDMETHODCALLTYPE Settings() = 0;
    virtual const HostState* STDMETHODCALLTYPE State() = 0;

    // Borrowed until it is replaced, or until the last detach.
    virtual void STDMETHODCALLTYPE SetObserver(IHostObserver* observer) = 0;

    // What the object's GetEventMask answers from now on.
    virtual BOOL STDMETHODCALLTYPE SetEventMask(IComponent* object, DWORD mask) = 0;

    // RegisterClass with the definition as a text in the place of a resource.
    virtual BOOL STDMETHODCALLTYPE DefineClass(IComponent* classObject, const char* definition) = 0;

    // Core objects alive, class objects and roots included.
    virtual long STDMETHODCALLTYPE CountObjects() = 0;

    // From now on the object acts as if its class had no property of that id: it can neither be read nor written.
    virtual BOOL STDMETHODCALLTYPE HideProperty(IComponent* object, ULONG_PTR id) = 0;
};
