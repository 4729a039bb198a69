// Opening, executing and closing statements.

#include <chrono>

#include "standins/vnwire/bytes.h"
#include "standins/vnwire/layer.h"
#include "support/text.h"

using namespace wire;

namespace
{
bool IsAlive(const OwnedHandle& pipe)
{
    return pipe && PeekNamedPipe(pipe.Get(), nullptr, 0, nullptr, nullptr, nullptr);
}

void DropReply(Statement& statement)
{
    for (const NL_HANDLE result : statement.resultHandles)
        Resources().erase(result);
    statement.resultHandles.clear();
    statement.reply.reset();
}

short Close(NL_HANDLE handle)
{
    const auto found = Resources().find(handle);
    if (found == Resources().end())
        return Fail(NL_BAD_HANDLE);
    if (auto* const statement = std::get_if<Statement>(&found->second))
        DropReply(*statement);
    else if (const auto* const result = std::get_if<OpenResult>(&found->second))
        *result->entryInStatement = 0;
    else
        return Fail(NL_REFUSED);
    Resources().erase(found);
    return NL_OK;
}
} // namespace

NL_HANDLE WINAPI NL_QueryOpen(NL_HANDLE connection, const char* text)
{
    const Link* const link = Find<Link>(connection);
    if (!link || FailsAsPlanned(NL_TEST_QUERY_OPEN))
        return 0;
    if (!IsAlive(**link))
    {
        Fail(NL_CONNECTION_LOST);
        return 0;
    }
    return AddResource(Statement{*link, std::string(TextOrEmpty(text))});
}

short WINAPI NL_QueryExecute(NL_HANDLE handle)
{
    Statement* const statement = Find<Statement>(handle);
    if (!statement)
        return NL_FAILURE;
    DropReply(*statement);
    if (FailsAsPlanned(NL_TEST_QUERY_EXECUTE))
        return NL_FAILURE;

    statement->reply = NoteExecution(statement->text);
    if (!statement->reply)
    {
        std::string request;
        PutText(request, statement->text);
        const auto start = std::chrono::steady_clock::now();
        statement->reply = Exchange(*statement->link, request, true);
        NoteExchangeSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (!statement->reply)
        return NL_FAILURE;
    statement->resultHandles.resize(statement->reply->results.size());
    return statement->reply->failed ? Fail(NL_SERVER_ERROR) : NL_OK;
}

short WINAPI NL_QueryGetMessage(NL_HANDLE handle, char* buffer, int length)
{
    if (FailsAsPlanned(NL_TEST_GET_MESSAGE))
        return NL_GetLastError();
    const Statement* const statement = Find<Statement>(handle);
    if (!statement)
        return NL_BAD_HANDLE;
    return CopyOut(statement->reply ? statement->reply->message : "", buffer, length);
}

int WINAPI NL_QueryGetResultCount(NL_HANDLE handle)
{
    const Statement* const statement = Find<Statement>(handle);
    if (!statement || FailsAsPlanned(NL_TEST_GET_RESULT_COUNT))
        return NL_FAILURE;
    if (!statement->reply)
    {
        Fail(NL_REFUSED);
        return NL_FAILURE;
    }
    return static_cast<int>(statement->resultHandles.size());
}

NL_HANDLE WINAPI NL_QueryGetResult(NL_HANDLE handle, int number)
{
    Statement* const statement = Find<Statement>(handle);
    if (!statement)
        return 0;
    if (number < 1 || std::cmp_greater(number, statement->resultHandles.size()))
    {
        Fail(NL_END_OF_ROWS);
        return 0;
    }
    NL_HANDLE& result = statement->resultHandles[number - 1];
    if (result)
        NL_ResultSeekA(result, 0);
    else
        result = AddResource(OpenResult{&result, &statement->reply->results[number - 1]});
    return result;
}

// Nobody closes twice, so even a close that a test makes fail gives the handle back.
short WINAPI NL_QueryClose(NL_HANDLE handle)
{
    const bool isStatement = Resources().contains(handle) && std::holds_alternative<Statement>(Resources().at(handle));
    const short closed = Close(handle);
    return isStatement && FailsAsPlanned(NL_TEST_QUERY_CLOSE) ? NL_GetLastError() : closed;
}
