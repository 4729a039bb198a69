// A person at the screen: mouse moves, button presses and key strokes that go through the system's input queue, at
// points taken from the windows' rectangles. The hand works from a thread of its own, so that the test's thread can
// sit in menus and modal dialogs and take the input there, as the program's thread does for a user.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Runs the moves on the hand's thread and serves the windows on this one until they are done.
void WorkByHand(const std::function<void()>& moves, DWORD milliseconds = 120000);

// Waits for a visible top-level window of this process with this caption that is not `other`.
HWND WaitForWindow(const std::string& caption, HWND other = nullptr);
// Waits for a visible dialog of this process whose caption is none of these.
HWND WaitForOtherDialog(const std::vector<std::string>& captions);
// Waits until the window is gone.
bool WaitUntilClosed(HWND window);
// Waits until the condition holds, asking again now and then.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 10000);

// Makes the window the foreground one and waits until the program has taken what is queued for it.
void BringForward(HWND window);
void Settle(HWND window);

// The window that has the keyboard focus on the thread of this one.
HWND FocusOf(HWND window);

POINT Centre(const RECT& screen);
RECT ScreenRect(HWND window);

void MoveTo(POINT screen);
void Click(POINT screen, DWORD keys = 0);
void PressButton(HWND window, bool down);

// The menu bar item, and then the item of its menu, both by their texts as the menu holds them.
void ChooseFromMenuBar(HWND frame, const std::string& menu, const std::string& item);

// A control of a dialog clicked in its middle.
void ClickItem(HWND dialog, int id);
// Items of a list box, each clicked once; in a list of extended selection the first with a plain click and the
// others with Ctrl held.
void ClickListItems(HWND list, const std::vector<std::string>& items);

// Presses the left button on the window, moves there in steps and lets go.
void Drag(HWND window, POINT to);

// With a modifier such as VK_SHIFT or VK_MENU held.
void PressKey(WORD key, WORD modifier = 0);
void TypeText(const std::string& text);
