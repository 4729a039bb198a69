/*
 * Builds server command text from changed cells and database names, and compares a server value
 * with the fetched one. Nothing is sent here: the functions return strings and keep no state
 * between calls. The assignment and fetch texts are split by BATCH_LENGTH, while the custom write
 * and hook calls are each built as one string.
 */
#include "sheet/commands/server_texts.h"

#include "support/server_text.h"

std::vector<std::string> AssignmentBatches(const ChangedCellList& list)
{
    std::vector<std::string> batches;
    std::string batch;
    for (const auto& record : list)
    {
        const std::string line = record->ValueAssignment(Quoting::Plain);
        // The 1 is the line break: 63,990 characters plus a line of 9 make 64,000, so a new batch
        // starts. An empty batch is never pushed, and clear() gives the moved-from string a known
        // state again.
        if (!batch.empty() && batch.size() + line.size() + 1 >= BATCH_LENGTH)
            batches.push_back(std::move(batch)), batch.clear();
        batch.append(line).push_back('\n');
    }
    if (!batch.empty())
        batches.push_back(std::move(batch));
    return batches;
}

std::vector<FetchBatch> VerificationBatches(const ChangedCellList& list)
{
    constexpr std::string_view FETCH = "fetch ";
    std::vector<FetchBatch> batches;
    for (size_t next = list.size(); next > 0;)
    {
        FetchBatch& batch = batches.emplace_back();
        // A batch takes at least one record, however long its reference.
        do
        {
            // `next` is one past the record to take, so it drops before use: three records are
            // fetched as 2, 1, 0.
            const std::string& reference = list[--next]->reference;
            batch.text.append(FETCH).append(reference).push_back('\n');
            batch.records.push_back(next);
        } while (next > 0 && batch.text.size() + FETCH.size() + list[next - 1]->reference.size() + 1 < BATCH_LENGTH);
    }
    return batches;
}

std::string CustomWriteText(std::string_view command, const std::vector<std::string>& databases,
                            const ChangedCellList& list)
{
    // The early return also protects databases.back() below, which needs at least one entry.
    if (list.empty() || command.empty() || databases.empty())
        return "";
    std::string text = "CALL " + std::string(command) + "('";
    for (size_t i = 0; i + 1 < databases.size(); ++i)
        text.append(EscapeForServer(databases[i])).append("-\n");
    text.append(EscapeForServer(databases.back())).append("',-\n'");
    for (size_t i = 0; i < list.size(); ++i)
        text.append(list[i]->ValueAssignment(Quoting::InsideQuotedArgument)).append(i + 1 < list.size() ? "-\n" : "')");
    return text;
}

std::string HookCalls(std::string_view command, const std::vector<std::string>& databases)
{
    std::string text;
    for (const std::string& database : databases)
        text.append("CALL ").append(command).append("('").append(EscapeForServer(database)).append("')\n");
    return text;
}

bool ServerValueChanged(const XLOPER& server, const XLOPER& fetched)
{
    // Types are compared before values, so an integer 5 and a floating-point 5 count as different.
    if (XlTypeOf(server) != XlTypeOf(fetched))
        return true;
    switch (XlTypeOf(server))
    {
    case xltypeNum:
        return server.val.num != fetched.val.num;
    case xltypeInt:
        return server.val.w != fetched.val.w;
    case xltypeBool:
        return server.val.xbool != fetched.val.xbool;
    case xltypeStr:
        return TextOf(server) != TextOf(fetched);
    // Equal types without a case above, such as two empty cells, count as unchanged.
    default:
        return false;
    }
}
