// Server programs that a workbook's macros have the add-in run around its own work. They last until the add-in is
// unloaded; an empty text is no hook.
#pragma once

#include <windows.h>

#include <string>

class CCommandHooks
{
public:
    static std::string GetCustomWriteCommand();
    static std::string GetPreUpdateCommand();
    static std::string GetPostUpdateCommand();
    static std::string GetPreCommitCommand();
    static std::string GetPostAttachCommand();
    static bool HasCustomWriteCommand() { return !GetCustomWriteCommand().empty(); }
};

// Each answers 0, and changes nothing, for a null text.
extern "C" {
int WINAPI VNSetCustomWriteCommand(const char* text);
int WINAPI VNSetPreUpdateCommand(const char* text);
int WINAPI VNSetPostUpdateCommand(const char* text);
int WINAPI VNSetPreCommitCommand(const char* text);
int WINAPI VNSetPostAttachCommand(const char* text);
}
