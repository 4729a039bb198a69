// What the dictionary and its databases ask the user in dialogs. A question that is cancelled has no answer.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

struct GatewayLogin
{
    std::string source;
    std::string user;
    std::string password;
};

std::optional<std::string> AskDatabasePassword(const std::string& fileName);
std::optional<GatewayLogin> AskFirstLogin(const std::string& prompt);
std::optional<GatewayLogin> AskSourceAndLogin(const std::string& prompt);
std::optional<GatewayLogin> AskSecondLogin(const std::string& prompt);

struct DatabaseFileChoice
{
    INT_PTR status = IDCANCEL; // the others hold only after IDOK
    std::string path;
    bool readOnly = false;
};

// Among the files of the server when that is remote, else among those of this machine.
DatabaseFileChoice ChooseDatabaseFile(bool readOnly);
