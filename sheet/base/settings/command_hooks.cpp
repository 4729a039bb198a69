#include "sheet/base/settings/command_hooks.h"

namespace
{

std::string customWrite;
std::string preUpdate;
std::string postUpdate;
std::string preCommit;
std::string postAttach;

int SetHook(std::string& hook, const char* text)
{
    if (text)
        hook = text;
    return text != nullptr;
}

} // namespace

std::string CCommandHooks::GetCustomWriteCommand()
{
    return customWrite;
}

int WINAPI VNSetCustomWriteCommand(const char* text)
{
    return SetHook(customWrite, text);
}

std::string CCommandHooks::GetPreUpdateCommand()
{
    return preUpdate;
}

int WINAPI VNSetPreUpdateCommand(const char* text)
{
    return SetHook(preUpdate, text);
}

std::string CCommandHooks::GetPostUpdateCommand()
{
    return postUpdate;
}

int WINAPI VNSetPostUpdateCommand(const char* text)
{
    return SetHook(postUpdate, text);
}

std::string CCommandHooks::GetPreCommitCommand()
{
    return preCommit;
}

int WINAPI VNSetPreCommitCommand(const char* text)
{
    return SetHook(preCommit, text);
}

std::string CCommandHooks::GetPostAttachCommand()
{
    return postAttach;
}

int WINAPI VNSetPostAttachCommand(const char* text)
{
    return SetHook(postAttach, text);
}
