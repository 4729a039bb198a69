#include "sheet/api/api_text.h"

#include <algorithm>
#include <cstring>

BSTR ByteBstr(std::string_view text)
{
    return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()));
}

const char* IntoTwinBuffer(TwinBuffer& buffer, std::string_view text)
{
    const size_t length = std::min<size_t>(text.size(), sizeof buffer - 1);
    buffer[0] = static_cast<char>(static_cast<unsigned char>(length));
    std::memcpy(buffer + 1, text.data(), length);
    return buffer;
}
