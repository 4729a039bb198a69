// What the engine needs of the machine it runs on. Directories end in a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server
{
// What a login opens: a connection, the gateway to another data source, or a database (named in place of a user).
enum class Realm
{
    User,
    Gateway,
    Database,
};

struct DirectoryEntry
{
    std::string name;
    bool isDirectory;
};

class Host
{
public:
    virtual ~Host() = default;

    // Both in upper case, with backslashes.
    virtual std::string Directory() const = 0;
    virtual std::string FullPath(const std::string& path) const = 0;

    virtual std::optional<std::string> Read(const std::string& path) const = 0;

    // All or nothing: on failure the old file is as it was.
    virtual bool Replace(const std::string& path, std::string_view content) = 0;

    virtual std::optional<std::vector<DirectoryEntry>> List(const std::string& directory) const = 0;
    virtual std::vector<std::string> Drives() const = 0;
    virtual bool Admits(Realm realm, const std::string& name, const std::string& password) const = 0;
    virtual std::string TimeOfDay() const = 0;
};
} // namespace server
