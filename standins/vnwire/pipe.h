// The named pipe between the network layer and a server. Every message is a 32-bit length and that many bytes.
// The client sends a greeting and then command texts (each a counted text); the server answers each with a Reply.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace wire
{
// The personal server's name, unless the environment variable gives another.
constexpr char PERSONAL_SERVER[] = "PVNWIN";
constexpr char PERSONAL_SERVER_VARIABLE[] = "VN_PIPE";

constexpr std::string_view BINDING_PREFIX = "pipe:";

// A running server also keeps a message window of this class, titled with its pipe's path, so that it can be listed.
constexpr char SERVER_WINDOW_CLASS[] = "STATIC";

std::string PersonalServerName();
std::string PipePath(std::string_view server);

bool WriteMessage(HANDLE pipe, std::string_view message);

// Nothing when the other end has gone, or announces an absurd length.
std::optional<std::string> ReadMessage(HANDLE pipe);

struct Greeting
{
    std::string user;
    std::string password;
    bool speaksOem = false;
};

std::string Encode(const Greeting& greeting);
bool Decode(std::string_view bytes, Greeting& greeting);
} // namespace wire
