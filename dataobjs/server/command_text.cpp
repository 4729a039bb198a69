#include "dataobjs/server/command_text.h"

#include <algorithm>

#include "framework/module_app.h"
#include "support/paths.h"
#include "support/server_text.h"
#include "support/text.h"

std::string QuoteServerText(std::string_view text)
{
    return "'" + EscapeForServer(text) + "'";
}

std::string QuoteServerLines(std::span<const std::string> lines)
{
    std::vector<std::string> escaped;
    for (const std::string& line : lines)
        escaped.push_back(EscapeForServer(line));
    return "'" + JoinTexts(escaped, "\\n") + "'";
}

std::string ToForwardSlashes(std::string_view path)
{
    std::string result(path);
    std::ranges::replace(result, '\\', '/');
    return result;
}

std::string CurrentDirForServer()
{
    char directory[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof directory, directory);
    return ToForwardSlashes(JoinPath(directory, ""));
}

std::string ProfileDirectory()
{
    const char* file = nullptr;
    if (IEnvironment* environment = HostEnvironment())
        environment->GetProfileFile(&file);
    const std::string_view path = TextOrEmpty(file);
    return std::string(path.substr(0, path.rfind('\\') + 1));
}

std::string StripServerDirectory(std::string_view path)
{
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string StripExtension(std::string_view path)
{
    return std::string(path.substr(0, path.rfind('.')));
}

std::string ServerDirectoryOf(std::string_view path)
{
    return std::string(path.substr(0, path.rfind('/')));
}

Bstr TextToBstr(const char* text)
{
    return MakeBstr(WithCarriageReturns(TextOrEmpty(text)));
}

std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string joined;
    for (const std::string& text : texts)
    {
        if (&text != texts.data())
            joined += separator;
        joined += text;
    }
    return joined;
}
