// Presses the buttons of message boxes while a macro file plays, so that it never waits for a user.
#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

#include "support/handles.h"

namespace spreadsheet
{
// The newest one deals with every dialog of the thread that has a button, and prints its text and the answer.
class BoxAnswers : Pinned
{
public:
    explicit BoxAnswers(std::ostream& out);
    ~BoxAnswers();

    // `button` is ok, cancel, yes, no, abort, retry or ignore.
    void Queue(const std::string& button);

    // Each refuses with what went wrong: a box that had to be closed, or an answer that no box asked for.
    void CheckAllAnswered() const;
    void CheckAllUsed() const;

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnReady(HWND box, UINT, UINT_PTR timer, DWORD);
    void Answer(HWND box);

    std::ostream& m_out;
    BoxAnswers* m_outer;
    OwnedHook m_hook;
    std::deque<std::string> m_buttons;
    std::optional<std::string> m_unanswered;
};
} // namespace spreadsheet
