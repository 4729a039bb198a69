// Questions about drives, and about directories as places to install into. Drive letters are upper case.
#pragma once

#include <windows.h>

#include <string>

class Drives
{
public:
    using TypeQuery = decltype(&GetDriveTypeA);

    explicit Drives(TypeQuery typeOf = GetDriveTypeA) : m_typeOf(typeOf) {}

    // False for a path without a drive letter.
    bool IsOnRemoteDrive(const std::string& path) const;

    // Its letter, or an empty text.
    std::string FirstRemoteDrive() const;

    // Makes the directory the current one.
    bool IsValidDirectory(const std::string& path) const;

    // Also true for a directory that does not exist yet but can be made.
    bool IsWritableDirectory(const std::string& path) const;

private:
    UINT TypeOf(char letter) const;
    bool IsCdRomDrive(char letter) const { return TypeOf(letter) == DRIVE_CDROM; }
    bool IsRemoteDrive(char letter) const { return TypeOf(letter) == DRIVE_REMOTE; }
    bool IsOnUsableDrive(const std::string& path) const;

    TypeQuery m_typeOf;
};
