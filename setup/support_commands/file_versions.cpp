#include "setup/support_commands/file_versions.h"

#include <array>

#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr char VERSION_SECTION[] = "Ver";
constexpr int LAST_ENTRY = 98;
constexpr DWORD ENTRY_SIZE = 1024;
constexpr WORD SERVER_MAJOR_VERSION = 5;
constexpr short LAST_UNFIT_SERVER_BUILD = 4903;

// Most significant first.
using VersionWords = std::array<WORD, 4>;

enum class VersionOf
{
    File,
    Product
};

std::optional<VersionWords> GetFileVersionWords(const std::string& file, VersionOf kind)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    std::vector<BYTE> resource(size);
    void* root = nullptr;
    UINT rootSize = 0;
    if (size == 0 || !GetFileVersionInfoA(file.c_str(), 0, size, resource.data()) ||
        !VerQueryValueA(resource.data(), "\\", &root, &rootSize) || rootSize < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;

    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(root);
    const DWORD high = kind == VersionOf::File ? fixed.dwFileVersionMS : fixed.dwProductVersionMS;
    const DWORD low = kind == VersionOf::File ? fixed.dwFileVersionLS : fixed.dwProductVersionLS;
    return VersionWords{HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

bool IsFileCurrent(const std::string& entry)
{
    const std::string file = entry.substr(0, entry.find(' '));
    const std::string target(Trim(std::string_view(entry).substr(file.size())));
    return PathExists(file) && (!PathExists(target) || CompareFileVersions(file, target) != VersionOrder::Older);
}
} // namespace

VersionOrder CompareFileVersions(const std::string& file, const std::string& target)
{
    if (file.empty() || target.empty())
        return VersionOrder::NameMissing;
    // No version at all sorts below every version.
    const auto order = GetFileVersionWords(file, VersionOf::File) <=> GetFileVersionWords(target, VersionOf::File);
    if (order == 0)
        return VersionOrder::Same;
    return order < 0 ? VersionOrder::Older : VersionOrder::Newer;
}

bool IsPersonalServerRecent(const std::string& program)
{
    const std::optional<VersionWords> product = GetFileVersionWords(program, VersionOf::Product);
    const std::optional<VersionWords> file = GetFileVersionWords(program, VersionOf::File);
    if (!product || !file)
        return false;
    const WORD major = (*product)[0];
    const auto minor = static_cast<short>((*product)[1]);
    const auto build = static_cast<short>((*file)[3]);
    return major > SERVER_MAJOR_VERSION ||
           (major == SERVER_MAJOR_VERSION && minor >= 0 && build > LAST_UNFIT_SERVER_BUILD);
}

void ClearCurrentFileEntries(const std::string& ini)
{
    for (const char letter : {'A', 'B', 'C'})
    {
        for (int number = 0; number <= LAST_ENTRY; ++number)
        {
            const std::string key = Format("%c%02d", letter, number);
            const std::string entry = ReadIniValue(ini, VERSION_SECTION, key, ENTRY_SIZE).value_or("");
            if (entry.empty())
                break;
            if (IsFileCurrent(entry))
                WritePrivateProfileStringA(VERSION_SECTION, key.c_str(), "", ini.c_str());
        }
    }
}
