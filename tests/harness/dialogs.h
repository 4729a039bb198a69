// Answers the modal dialogs and message boxes that the code under test opens, through their controls.
// A dialog that no script expects fails the test with its text, and is closed.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/dialog.h"
#include "support/handles.h"

// An open dialog, worked as a user would: a control that is missing, hidden or disabled fails the test.
class OpenDialog : public DialogControls
{
public:
    using DialogControls::DialogControls;

    std::string Caption() const;

    // The texts of its visible static controls, a line each: for a message box, the message.
    std::string Text() const;

    std::vector<std::string> Items(int listId) const;

    void Click(int buttonId) const;
    void Type(int editId, const std::string& text) const;
    void Choose(int listId, const std::string& item) const;
    void DoubleClick(int listId, const std::string& item) const;

private:
    bool IsUsable(int id) const;
    void Notify(int id, int code) const;
};

struct ShownDialog
{
    std::string caption;
    std::string text;
};

// While it lives, the newest script on the thread deals with every dialog that has a push button.
class DialogScript : Pinned
{
public:
    using Action = std::function<void(const OpenDialog&)>;

    DialogScript();

    // Fails the test when an expected dialog never came.
    ~DialogScript();

    // Works the next dialog, which the action must close. Dialogs that it opens take the following actions.
    DialogScript& Expect(Action action);

    // Presses a button of the next dialog.
    DialogScript& Answer(int buttonId);

    // Works every dialog that comes when no expected one is left, however many or few come.
    DialogScript& Otherwise(Action action);

    // Leaves a modeless dialog to the test.
    DialogScript& Ignore(std::string caption);

    const std::vector<ShownDialog>& Shown() const { return m_shown; }
    std::vector<std::string> ShownTexts() const;

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnDialogReady(HWND dialog, UINT, UINT_PTR timer, DWORD);
    void Work(const OpenDialog& dialog);

    DialogScript* m_outer;
    OwnedHook m_hook;
    std::deque<Action> m_actions;
    Action m_otherwise;
    std::vector<std::string> m_ignored;
    std::vector<ShownDialog> m_shown;
};

// Dispatches the messages that are waiting.
void PumpMessages();

// Dispatches messages until the condition holds. False when the time ran out first.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 10000);
