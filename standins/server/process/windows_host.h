// The engine's surroundings on Windows. The server's directory is that of its program, and its settings file is the
// program's name with the extension INI.
#pragma once

#include "standins/server/engine/host.h"

namespace server
{
class WindowsHost final : public Host
{
public:
    WindowsHost();

    // The program's file name without its extension; for the personal server, what the environment says.
    std::string ServerName() const;

    std::string Directory() const override;
    std::string FullPath(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path) const override;
    bool Replace(const std::string& path, std::string_view content) override;
    std::optional<std::vector<DirectoryEntry>> List(const std::string& directory) const override;
    std::vector<std::string> Drives() const override;
    bool Admits(Realm realm, const std::string& name, const std::string& password) const override;
    std::string TimeOfDay() const override;

private:
    std::string m_directory;
    std::string m_programName;
};
} // namespace server
