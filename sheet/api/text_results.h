// The two forms of a text result: VN* functions wrap a reader in AsBstr, their VNM* twins in AsTwin, so that the
// pair cannot drift apart. Each instance of AsTwin keeps the buffer of its own twin.
#pragma once

#include <string>

#include "sheet/api/api_text.h"

template <auto read, class... Arguments>
BSTR AsBstr(Arguments... arguments)
{
    return ByteBstr(read(arguments...));
}

template <auto read, class... Arguments>
const char* AsTwin(Arguments... arguments)
{
    static TwinBuffer buffer;
    return IntoTwinBuffer(buffer, read(arguments...));
}
