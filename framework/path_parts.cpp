#include "framework/path_parts.h"

#include <windows.h>

#include <cstring>

namespace
{
// The colon, backslash and dot that joining may add, and the terminator.
constexpr size_t JOINING_ROOM = 4;

// Removes the first `length` characters of `rest` and answers them, cut to a part of that size.
std::string TakePart(std::string_view& rest, size_t length, size_t size)
{
    const std::string_view part = rest.substr(0, length);
    rest.remove_prefix(part.size());
    return std::string(part.substr(0, size - 1));
}

// Up to and including the last slash or backslash that is not half of a double-byte character.
size_t DirectoryLength(std::string_view path)
{
    size_t length = 0;
    for (size_t i = 0; i < path.size(); i += IsDBCSLeadByte(path[i]) ? 2 : 1)
    {
        if (path[i] == '\\' || path[i] == '/')
            length = i + 1;
    }
    return length;
}
} // namespace

// Not _splitpath: depending on the C library, a part that is too long overruns its buffer or empties all four.
void CPathParts::SetPath(std::string_view path)
{
    m_path = path;
    std::string_view rest = m_path;
    m_drive = TakePart(rest, rest.size() >= 2 && rest[1] == ':' ? 2 : 0, _MAX_DRIVE);
    m_directory = TakePart(rest, DirectoryLength(rest), _MAX_DIR);
    m_name = TakePart(rest, rest.rfind('.'), _MAX_FNAME);
    m_extension = TakePart(rest, rest.size(), _MAX_EXT);
}

void CPathParts::SetPart(std::string& part, std::string_view text, size_t size)
{
    part = text.substr(0, size - 1);

    m_path.assign(m_drive.size() + m_directory.size() + m_name.size() + m_extension.size() + JOINING_ROOM, '\0');
    _makepath(m_path.data(), m_drive.c_str(), m_directory.c_str(), m_name.c_str(), m_extension.c_str());
    m_path.resize(strlen(m_path.c_str()));
}
