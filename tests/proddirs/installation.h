// A temporary installation of the maker's products, which WIN.INI names while the object lives.
// Link `installation_fixture`. WIN.INI belongs to the whole Wine prefix, so mark the test program EXCLUSIVE.
#pragma once

#include <string>
#include <string_view>

#include "tests/harness/files.h"

class FakeInstallation : Pinned
{
public:
    // The home starts without any product.
    FakeInstallation();
    ~FakeInstallation();

    const std::string& Home() const { return m_home.Path(); }

    // Makes <home>\zovi\<name> if it is missing, and gives its path.
    std::string ProductDirectory(std::string_view name) const;

    // Copies a built file (name it under NEEDS) into a product directory, and gives the copy's path.
    std::string Install(std::string_view product, std::string_view builtFile) const;

    std::string InstallPersonalServer() const { return Install("ZUK503", "PVNWIN.EXE"); }
    std::string InstallNetworkLayer() const { return Install("YTH602", "VNWIRE32.DLL"); }

    // Installs the connection editor's settings, and gives the directory they name for the .ZCF files.
    std::string InstallConnectionDirectory() const;

private:
    TemporaryDirectory m_home;
    std::string m_previousConfiguration;
};
