// The error stack (VNFAULT.DLL). A process has one; libraries push what went wrong, and callers count the entries
// before and after a call. Entries are copies, indexed from 0, oldest first.
#pragma once

#include <windows.h>

constexpr short EH_OK = 0;
constexpr short EH_FAILED = 1;

// In the place of an index: the entry that EH_StackGetError found last.
constexpr short EH_CURRENT = -1;

constexpr int EH_MAX_TEXT = 512;
constexpr int EH_MAX_MODULE = 11;

struct EH_ENTRY
{
    char text[EH_MAX_TEXT + 1];
    char module[EH_MAX_MODULE + 1];
    WORD location;
    long severity;
    long flags;
};

extern "C" {

// Starts nest: the stack and its entries last until each has had its EH_Terminate. Safe in DllMain.
short WINAPI EH_Initialize();
short WINAPI EH_InitializeWithFlags(long flags);
short WINAPI EH_Terminate();

// Negative while no stack is started.
short WINAPI EH_GetNumErrors();

// With an instance, `text` may be MAKEINTRESOURCEA(id) of one of its strings.
short WINAPI EH_StackPush(HINSTANCE instance, const char* text, const char* module, WORD location, long severity,
                          long flags);

// The same with the module's name as a string of `instance`. Callers pass -1 for `reserved`.
short WINAPI EH_StackPushEx(HINSTANCE instance, const char* text, UINT moduleString, WORD location, long reserved,
                            long severity, long flags);

// EH_OK when the entry exists; it becomes the current one.
short WINAPI EH_StackGetError(short index, void* reserved);
short WINAPI EH_StackGetSeverity(short index, WORD* severity);
short WINAPI EH_StackGetMessage(short index, char* buffer, int size);
short WINAPI EH_StackGetEntry(short index, EH_ENTRY* entry);

// Removes the newest entry, if there is one.
short WINAPI EH_StackPop(void* reserved);
short WINAPI EH_StackReset();
}
