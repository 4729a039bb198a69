#include "standins/vnwire/layer.h"

#include <limits>

#include "standins/vnwire/pipe.h"
#include "support/text.h"

namespace wire
{
namespace
{
short lastError = NL_OK;
}

std::map<NL_HANDLE, Resource>& Resources()
{
    static std::map<NL_HANDLE, Resource> resources;
    return resources;
}

NL_HANDLE AddResource(Resource resource)
{
    if (Resources().size() == std::numeric_limits<NL_HANDLE>::max())
    {
        Fail(NL_REFUSED);
        return 0;
    }
    // Going round, rather than taking the lowest free number, lets a stale handle show as a bad one.
    static NL_HANDLE last = 0;
    do
        ++last;
    while (last == 0 || Resources().contains(last));
    Resources().emplace(last, std::move(resource));
    return last;
}

short Fail(short error)
{
    return lastError = error;
}

short CopyOut(std::string_view text, char* buffer, int length)
{
    return buffer && length > 0 && CopyText(text, buffer, length) ? NL_OK : Fail(NL_TOO_SMALL);
}

std::optional<Reply> Exchange(OwnedHandle& pipe, std::string_view message, bool isStatement)
{
    if (pipe && WriteMessage(pipe.Get(), message))
    {
        if (isStatement)
            MeetHooksInFlight(pipe);
        std::optional<std::string> answer = pipe ? ReadMessage(pipe.Get()) : std::nullopt;
        if (isStatement && answer)
            TamperAsPlanned(*answer);
        if (Reply reply; answer && Decode(*answer, reply))
            return reply;
    }
    pipe.Reset();
    Fail(NL_CONNECTION_LOST);
    return {};
}
} // namespace wire

short WINAPI NL_GetLastError()
{
    return wire::lastError;
}
