#include "standins/server/process/windows_host.h"

#include "standins/server/logins.h"
#include "standins/vnwire/pipe.h"
#include "support/handles.h"
#include "support/module.h"
#include "support/text.h"

namespace server
{
namespace
{
bool WriteThrough(const std::string& path, std::string_view content)
{
    const OwnedHandle file(
        ValidOrNull(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    DWORD written = 0;
    return file && WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
           written == content.size() && FlushFileBuffers(file.Get());
}
} // namespace

WindowsHost::WindowsHost() : m_directory(ModuleDirectory(nullptr))
{
    const std::string file = ModulePath(nullptr).substr(m_directory.size());
    m_programName = file.substr(0, file.rfind('.'));
}

std::string WindowsHost::ServerName() const
{
    return EqualsNoCase(m_programName, wire::PERSONAL_SERVER) ? wire::PersonalServerName() : m_programName;
}

std::string WindowsHost::Directory() const
{
    return ToUpper(m_directory);
}

std::string WindowsHost::FullPath(const std::string& path) const
{
    std::string full(GetFullPathNameA(path.c_str(), 0, nullptr, nullptr), '\0');
    full.resize(GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return ToUpper(full);
}

std::optional<std::string> WindowsHost::Read(const std::string& path) const
{
    const OwnedHandle file(ValidOrNull(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, 0, nullptr)));
    const DWORD size = file ? GetFileSize(file.Get(), nullptr) : INVALID_FILE_SIZE;
    if (size == INVALID_FILE_SIZE)
        return {};
    std::string content(size, '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), content.data(), size, &read, nullptr) || read != size)
        return {};
    return content;
}

bool WindowsHost::Replace(const std::string& path, std::string_view content)
{
    const std::string fresh = Format("%s.%lx", path.c_str(), GetCurrentProcessId());
    if (WriteThrough(fresh, content) && MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(fresh.c_str());
    return false;
}

std::optional<std::vector<DirectoryEntry>> WindowsHost::List(const std::string& directory) const
{
    WIN32_FIND_DATAA found;
    const OwnedSearch search(ValidOrNull(FindFirstFileA((directory + '*').c_str(), &found)));
    std::vector<DirectoryEntry> entries;
    if (!search)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(entries) : std::nullopt;
    do
    {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search.Get(), &found));
    return entries;
}

std::vector<std::string> WindowsHost::Drives() const
{
    const DWORD present = GetLogicalDrives();
    std::vector<std::string> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        if (present >> (letter - 'A') & 1)
            drives.push_back({letter, ':'});
    }
    return drives;
}

bool WindowsHost::Admits(Realm realm, const std::string& name, const std::string& password) const
{
    return CheckLogin(m_directory + m_programName + ".INI", realm, name, password);
}

std::string WindowsHost::TimeOfDay() const
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Format("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
}
} // namespace server
