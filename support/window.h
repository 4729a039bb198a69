// Window ties a C++ object to a window for as long as both live. Destroying the object destroys the window.
#pragma once

#include <windows.h>

#include <string>

#include "support/scope.h"

class Window : Pinned
{
public:
    struct Placement
    {
        const char* title = "";
        DWORD style = 0;
        DWORD extendedStyle = 0;
        RECT bounds{};
        HWND parent = nullptr;
        int id = 0; // of a child window
    };

    Window() = default;
    virtual ~Window();

    // Registers a class of this module whose windows are made with Create. True also when it exists already.
    static bool RegisterWindowClass(const char* name, UINT style = 0, HBRUSH background = nullptr);

    bool Create(const char* className, const Placement& placement);

    // Takes over the messages of an existing window, which the object then does not own.
    bool Subclass(HWND window);

    // Destroys a created window; lets go of a subclassed one.
    void Destroy();

    HWND Handle() const { return m_window; }

protected:
    // Overrides pass what they do not handle on to this one.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND window);
    void Unbind();

    HWND m_window = nullptr;
    WNDPROC m_subclassed = nullptr;
};

std::string WindowText(HWND window);
std::string WindowClassName(HWND window);

// Centres a top-level window on another, or on the desktop for none, and keeps it on the screen.
void CenterWindow(HWND window, HWND over);
