#include "support/paths.h"

#include "support/handles.h"

std::string JoinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.ends_with('\\'))
        path += '\\';
    return path.append(name);
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> MatchingDirectories(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const OwnedSearch search(ValidOrNull(FindFirstFileA(pattern.c_str(), &found)));
    if (!search)
        return names;
    do
    {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
    return names;
}
