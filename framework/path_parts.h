// A file path and its four parts. Changing a part rebuilds the path; a part that is too long is cut.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

class CPathParts
{
public:
    CPathParts() = default;
    explicit CPathParts(std::string_view path) { SetPath(path); }

    void SetPath(std::string_view path);
    void SetDrive(std::string_view drive) { SetPart(m_drive, drive, _MAX_DRIVE); }
    void SetDir(std::string_view directory) { SetPart(m_directory, directory, _MAX_DIR); }
    void SetName(std::string_view name) { SetPart(m_name, name, _MAX_FNAME); }
    // The leading dot may be left out.
    void SetExt(std::string_view extension) { SetPart(m_extension, extension, _MAX_EXT); }

    const std::string& GetPath() const { return m_path; }
    const std::string& GetDrive() const { return m_drive; }
    const std::string& GetDir() const { return m_directory; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetExt() const { return m_extension; }

private:
    void SetPart(std::string& part, std::string_view text, size_t size);

    std::string m_path;
    std::string m_drive;
    std::string m_directory;
    std::string m_name;
    std::string m_extension;
};
