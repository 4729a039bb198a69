/*
 * Puts messages on the error stack, either as a bare resource number or as a text formatted with
 * arguments. The pushing functions end in Push, which adds the module name and severity. A server
 * response is first cut into arguments at its line feeds and then goes the same way as any other
 * message. The Fail functions push and answer FALSE, so that a caller can report and return in one
 * statement.
 */
#include "dataobjs/errors.h"

#include <optional>
#include <tuple>
#include <vector>

#include "dataobjs/module.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnlocale/vnlocale.h"

namespace
{
constexpr char MODULE_NAME[] = "VNSOURCE.DLL";
constexpr long SEVERITY = 16;
constexpr long ERROR_FLAGS = 0x300;
constexpr char FIRST_ARGUMENT_ONLY[] = "%V1";

std::optional<std::string> Formatted(const char* a, const char* b, const MessageArguments& arguments)
{
    char text[EH_MAX_TEXT] = "";
    const auto format = [&](auto... texts) {
        // The arguments are spread into separate parameters, with null for each one not given. A
        // zero result means that there is no text.
        return StrGetFmtStrEx(ResourceLibraryHandle(), a, b, text, sizeof text, texts...);
    };
    if (!std::apply(format, arguments))
        return std::nullopt;
    return text;
}

// The first parameter is either a text or a resource number packed into a pointer by
// MAKEINTRESOURCEA. The result is TRUE in all cases, so callers can return it directly.
BOOL Push(const char* textOrId, WORD location)
{
    EH_StackPush(ResourceLibraryHandle(), textOrId, MODULE_NAME, location, SEVERITY, ERROR_FLAGS);
    return TRUE;
}

std::string ResponseText(IDatabaseSession& session, DM_HANDLE response)
{
    unsigned short length = 0;
    if (!session.GetResponseTextLength(response, &length) || length == 0)
        return {};
    // The buffer starts as zeros and the result is cut at the first zero, so a terminator counted
    // in the length is dropped, and a call that writes nothing gives an empty text.
    std::string text(length, '\0');
    session.GetResponseText(response, text.data());
    return text.c_str();
}

// A line feed ends a piece only after the piece's first character, which may itself be one. The last piece drops a
// leading line feed.
std::vector<std::string> SplitIntoArguments(std::string_view rest)
{
    std::vector<std::string> pieces;
    while (pieces.size() < std::tuple_size_v<MessageArguments>)
    {
        // "A\nB\nC" gives "A", "B" and "C". In "\nA\nB" the search starts past the first line
        // feed, so the pieces are "\nA" and "B". Once there are as many pieces as arguments, the
        // rest is dropped.
        const size_t end = rest.find('\n', 1);
        if (end == rest.npos)
        {
            pieces.emplace_back(rest.substr(rest.starts_with('\n') ? 1 : 0));
            break;
        }
        pieces.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return pieces;
}
} // namespace

BOOL PushError(UINT message, WORD location)
{
    return Push(MAKEINTRESOURCEA(message), location);
}

BOOL Fail(UINT message, WORD location)
{
    PushError(message, location);
    return FALSE;
}

BOOL PushErrorArgs(UINT message, WORD location, UINT orderList, const MessageArguments& arguments)
{
    // With no first argument there is nothing to format, so the bare number is pushed.
    if (!arguments[0])
        return PushError(message, location);
    const char* order = arguments[1] || orderList ? MAKEINTRESOURCEA(orderList) : FIRST_ARGUMENT_ONLY;
    const std::optional<std::string> text = Formatted(order, MAKEINTRESOURCEA(message), arguments);
    // If the formatting fails, nothing is pushed and the answer is FALSE.
    return text && Push(text->c_str(), location);
}

BOOL PushErrorArgs(UINT message, WORD location, const std::string& argument)
{
    return PushErrorArgs(message, location, 0, {argument.c_str()});
}

BOOL FailWith(UINT message, WORD location, const std::string& argument)
{
    PushErrorArgs(message, location, argument);
    return FALSE;
}

BOOL PushServerMessage(UINT message, WORD location, UINT orderList, IDatabaseSession* session, DM_HANDLE response)
{
    if (!session)
        return PushError(message, location);
    const std::string text = ResponseText(*session, response);
    // An empty response pushes nothing, not even the message itself.
    if (text.empty())
        return FALSE;
    if (message == MSG_VERBATIM)
        return PushErrorArgs(message, location, orderList, {text.c_str()});

    // The arguments point into these strings, so pieces must live until the push is done. An empty
    // piece becomes null: a response of just "\n" leaves the first argument null, and the message
    // is pushed without arguments.
    const std::vector<std::string> pieces = SplitIntoArguments(text);
    MessageArguments arguments{};
    for (size_t i = 0; i < pieces.size(); ++i)
        arguments[i] = pieces[i].empty() ? nullptr : pieces[i].c_str();
    return PushErrorArgs(message, location, arguments[1] ? message + 1 : orderList, arguments);
}

void ShowErrorStack()
{
    // Without a host there is nobody to show the errors, and the call does nothing.
    if (IRarizaDervices* services = HostServices())
        services->ShowErrors();
}

std::string FormatMessageText(UINT message, const MessageArguments& arguments)
{
    // A single argument needs no order list from the resources, so the fixed one is used. If the
    // formatting fails, the result is an empty text.
    if (!arguments[1])
        return Formatted(FIRST_ARGUMENT_ONLY, MAKEINTRESOURCEA(message), arguments).value_or("");
    return Formatted(MAKEINTRESOURCEA(message), MAKEINTRESOURCEA(message + 1), arguments).value_or("");
}

std::string FormatMessageText(UINT message, const std::string& argument)
{
    return FormatMessageText(message, MessageArguments{argument.c_str()});
}

std::string FormatMessageText(UINT message, const std::string& first, const std::string& second)
{
    return FormatMessageText(message, MessageArguments{first.c_str(), second.c_str()});
}
