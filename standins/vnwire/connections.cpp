// Identities, bindings and connections.

#include "standins/vnwire/layer.h"
#include "standins/vnwire/pipe.h"
#include "support/text.h"

using namespace wire;

namespace
{
constexpr char LOGIN_SEPARATOR = '#';
constexpr DWORD BUSY_PIPE_WAIT_MS = 5000;

struct Login
{
    std::string user;
    std::string password;
    bool used = false;
};

Login identity;

// The logins of NL_MakeBinding, by the token that stands for each in its binding.
std::map<std::string, Login, std::less<>> boundLogins;

struct Destination
{
    std::string server;
    Greeting greeting;
};

bool IsServerName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\/:#") == std::string_view::npos;
}

// Personal and by-name connections speak OEM. A made binding that is used again was handed on, and so given directly.
std::optional<Destination> ResolveBinding(const char* binding)
{
    if (!binding)
        return Destination{PersonalServerName(), {identity.user, identity.password, true}};
    if (!std::string_view(binding).starts_with(BINDING_PREFIX))
        return {};

    const std::vector<std::string_view> pieces = Split(binding + BINDING_PREFIX.size(), LOGIN_SEPARATOR);
    if (pieces.size() > 2 || !IsServerName(pieces[0]))
        return {};
    Destination destination{std::string(pieces[0]), {identity.user, identity.password, false}};
    if (const auto bound = boundLogins.find(pieces.back()); pieces.size() == 2 && bound != boundLogins.end())
    {
        Login& login = bound->second;
        if (!login.user.empty())
            destination.greeting = {login.user, login.password};
        destination.greeting.speaksOem = !std::exchange(login.used, true);
    }
    return destination;
}

OwnedHandle OpenPipe(const std::string& path)
{
    for (;;)
    {
        OwnedHandle pipe(ValidOrNull(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                 SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS, nullptr)));
        if (pipe || GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeA(path.c_str(), BUSY_PIPE_WAIT_MS))
            return pipe;
    }
}

short OpenLink(const char* binding, OwnedHandle& pipe)
{
    const std::optional<Destination> destination = ResolveBinding(binding);
    if (!destination)
        return Fail(NL_BAD_BINDING);
    pipe = OpenPipe(PipePath(destination->server));
    if (!pipe)
        return Fail(NL_NO_SERVER);
    const std::optional<Reply> welcome = Exchange(pipe, Encode(destination->greeting));
    if (!welcome)
        return NL_GetLastError();
    return welcome->failed ? Fail(NL_LOGIN_REFUSED) : NL_OK;
}

short SetIdentity(const char* user, const char* domain, const char* password)
{
    if (FailsAsPlanned(NL_TEST_SET_IDENTITY))
        return NL_GetLastError();
    const std::string prefix = TextOrEmpty(domain).empty() ? "" : std::string(domain) + '\\';
    identity = {prefix + std::string(TextOrEmpty(user)), std::string(TextOrEmpty(password))};
    return NL_OK;
}
} // namespace

BOOL WINAPI NL_Initialize(HWND)
{
    return !FailsAsPlanned(NL_TEST_INITIALIZE);
}

void WINAPI NL_Terminate()
{
    identity = {};
}

NL_HANDLE WINAPI NL_Connect(const char* binding, int, HWND, int)
{
    OwnedHandle pipe;
    if (FailsAsPlanned(NL_TEST_CONNECT) || OpenLink(binding, pipe) != NL_OK)
        return 0;
    return AddResource(std::make_shared<OwnedHandle>(std::move(pipe)));
}

short WINAPI NL_Disconnect(NL_HANDLE connection)
{
    const Link* const link = Find<Link>(connection);
    if (!link)
        return NL_BAD_HANDLE;
    (*link)->Reset();
    Resources().erase(connection);
    return NL_OK;
}

short WINAPI NL_MakeBinding(const char* server, const char* user, const char* password, char* binding, int length)
{
    if (FailsAsPlanned(NL_TEST_MAKE_BINDING))
        return NL_GetLastError();
    if (!IsServerName(TextOrEmpty(server)))
        return Fail(NL_BAD_BINDING);

    const std::string token = Format("%lx.%zu", GetCurrentProcessId(), boundLogins.size());
    const short copied = CopyOut(std::string(BINDING_PREFIX) + server + LOGIN_SEPARATOR + token, binding, length);
    if (copied == NL_OK)
        boundLogins[token] = {std::string(TextOrEmpty(user)), std::string(TextOrEmpty(password))};
    return copied;
}

short WINAPI NL_GetServers(char* buffer, int length, int)
{
    const std::string prefix = PipePath("");
    std::string names;
    for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, SERVER_WINDOW_CLASS, nullptr));)
    {
        char title[MAX_PATH] = "";
        GetWindowTextA(window, title, MAX_PATH);
        if (std::string_view(title).starts_with(prefix))
            names.append(title + prefix.size()).push_back('\0');
    }
    return CopyOut(names, buffer, length);
}

short WINAPI NL_SetIdentityUser(const char* user, const char* domain, const char* password)
{
    return SetIdentity(user, domain, password);
}

short WINAPI NL_SetIdentityKind2(const char* user, const char* domain, const char* password)
{
    return SetIdentity(user, domain, password);
}

short WINAPI NL_SetIdentityKind3(const char* user, const char* password)
{
    return SetIdentity(user, nullptr, password);
}
