#include "support/server_text.h"

std::string EscapeForServer(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text)
    {
        if (character == '\'' || character == '\\')
            escaped += '\\';
        else if (character == '\n')
            escaped += '-';
        escaped += character;
    }
    return escaped;
}
