// The INI file in which the support commands answer the installer.
#pragma once

#include <string>

enum class SetupError
{
    BadCommandLine = 1,
    MissingArgument = 2,
    KeyNotCreated = 3
};

// VNSETUP.INI, at the root of the drive that holds Windows.
std::string DefaultResultPath();

class ResultFile
{
public:
    // Replaces the file of an earlier run with one that says "not done".
    explicit ResultFile(std::string path);

    // What is written from now on goes into another file.
    void Redirect(std::string path) { m_path = std::move(path); }

    // Results are numbered from 1.
    void WriteText(int number, const std::string& text) const;
    void WriteFlag(bool flag) const { WriteText(1, flag ? "1" : "0"); }
    void WriteError(SetupError error) const;
    void MarkDone() const;

private:
    std::string m_path;
};
