#include "setup/support_commands/result_file.h"

#include <windows.h>

namespace
{
constexpr char RESULT_SECTION[] = "VRARIZAD";
constexpr char DONE_SECTION[] = "Done";
constexpr char STATE_KEY[] = "State";
constexpr size_t ROOT_LENGTH = 3;
} // namespace

std::string DefaultResultPath()
{
    char windows[MAX_PATH]{};
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(windows).substr(0, ROOT_LENGTH) + "VNSETUP.INI";
}

ResultFile::ResultFile(std::string path) : m_path(std::move(path))
{
    DeleteFileA(m_path.c_str());
    WritePrivateProfileStringA(DONE_SECTION, STATE_KEY, "0", m_path.c_str());
}

void ResultFile::WriteText(int number, const std::string& text) const
{
    const std::string key = number == 1 ? "RetCode" : "RetCode" + std::to_string(number);
    WritePrivateProfileStringA(RESULT_SECTION, key.c_str(), text.c_str(), m_path.c_str());
}

void ResultFile::WriteError(SetupError error) const
{
    const std::string code = std::to_string(static_cast<int>(error));
    WritePrivateProfileStringA(RESULT_SECTION, "Error", code.c_str(), m_path.c_str());
}

void ResultFile::MarkDone() const
{
    WritePrivateProfileStringA(DONE_SECTION, STATE_KEY, "1", m_path.c_str());
}
