#include "standins/vnwire/pipe.h"

#include <algorithm>

#include "standins/vnwire/bytes.h"

namespace wire
{
namespace
{
constexpr std::uint32_t MAX_MESSAGE_SIZE = 512u << 20;
constexpr size_t PIECE_SIZE = 64u << 10;

// `transfer` is ReadFile or WriteFile.
template <class Byte, class Transfer>
bool TransferAll(HANDLE pipe, Byte* bytes, size_t size, Transfer transfer)
{
    for (size_t done = 0; done < size;)
    {
        DWORD moved = 0;
        if (!transfer(pipe, bytes + done, static_cast<DWORD>(std::min(size - done, PIECE_SIZE)), &moved, nullptr))
            return false;
        done += moved;
    }
    return true;
}
} // namespace

std::string PersonalServerName()
{
    char name[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(PERSONAL_SERVER_VARIABLE, name, MAX_PATH);
    return length > 0 && length < MAX_PATH ? name : PERSONAL_SERVER;
}

std::string PipePath(std::string_view server)
{
    return R"(\\.\pipe\vantrel.)" + std::string(server);
}

bool WriteMessage(HANDLE pipe, std::string_view message)
{
    std::string length;
    PutCount(length, message.size());
    return message.size() <= MAX_MESSAGE_SIZE && TransferAll(pipe, length.data(), length.size(), WriteFile) &&
           TransferAll(pipe, message.data(), message.size(), WriteFile);
}

std::optional<std::string> ReadMessage(HANDLE pipe)
{
    std::uint32_t length = 0;
    if (!TransferAll(pipe, reinterpret_cast<char*>(&length), sizeof length, ReadFile) || length > MAX_MESSAGE_SIZE)
        return {};
    std::string message(length, '\0');
    if (!TransferAll(pipe, message.data(), message.size(), ReadFile))
        return {};
    return message;
}

std::string Encode(const Greeting& greeting)
{
    std::string bytes;
    PutText(bytes, greeting.user);
    PutText(bytes, greeting.password);
    Put(bytes, greeting.speaksOem);
    return bytes;
}

bool Decode(std::string_view bytes, Greeting& greeting)
{
    ByteReader reader(bytes);
    greeting.user = reader.Text();
    greeting.password = reader.Text();
    greeting.speaksOem = reader.Flag();
    return reader.IsWhole();
}
} // namespace wire
