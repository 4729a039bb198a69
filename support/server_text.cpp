#include "support/server_text.h"

#include <windows.h>

std::string EscapeForServer(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    bool secondByte = false; // of a double-byte character, where a backslash is no backslash
    for (const char character : text)
    {
        if (character == '\'' || (character == '\\' && !secondByte))
            escaped += '\\';
        else if (character == '\n')
            escaped += '-';
        escaped += character;
        secondByte = !secondByte && IsDBCSLeadByte(static_cast<BYTE>(character));
    }
    return escaped;
}
