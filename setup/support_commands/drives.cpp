#include "setup/support_commands/drives.h"

#include "support/paths.h"

bool Drives::IsOnRemoteDrive(const std::string& path) const
{
    return path.size() >= 2 && path[1] == ':' && IsRemoteDrive(path[0]);
}

std::string Drives::FirstRemoteDrive() const
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        if (IsRemoteDrive(letter))
            return {letter};
    }
    return {};
}

bool Drives::IsValidDirectory(const std::string& path) const
{
    return IsOnUsableDrive(path) && SetCurrentDirectoryA(path.c_str());
}

bool Drives::IsWritableDirectory(const std::string& path) const
{
    if (!IsOnUsableDrive(path))
        return false;
    if (!PathExists(path))
        return CreateDirectoryA(path.c_str(), nullptr) && RemoveDirectoryA(path.c_str());

    // A directory's attributes say nothing of the right to write in it; only trying does.
    char probe[MAX_PATH];
    if (!IsDirectory(path) || !GetTempFileNameA(path.c_str(), "vn", 0, probe))
        return false;
    DeleteFileA(probe);
    return true;
}

UINT Drives::TypeOf(char letter) const
{
    const char root[] = {letter, ':', '\\', '\0'};
    return m_typeOf(root);
}

bool Drives::IsOnUsableDrive(const std::string& path) const
{
    const bool isAbsolute = path.size() > 2 && path[1] == ':' && path[2] == '\\';
    return isAbsolute && path[0] >= 'C' && path[0] <= 'Z' && !IsCdRomDrive(path[0]);
}
