// Sending changed cells to the server: the verification against the server's current values, and the two ways of
// writing them.
#include <optional>

#include "include/cube/remote_query.h"
#include "include/sheet_texts.h"
#include "sheet/app/globals.h"
#include "sheet/commands/changed_cell.h"
#include "sheet/commands/server_texts.h"
#include "sheet/excel/dialogs.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/component_client.h"

BOOL VerifyChangedCells(ChangedCellList& list, CAddInSession&, CQueryDoc& document)
{
    CComponentClient* const client = ComponentClient();
    if (!client)
        return !list.empty();
    std::optional<bool> overwrite; // asked once
    std::vector<size_t> dropped;
    for (const FetchBatch& batch : VerificationBatches(list))
    {
        if (!client->RunServerCommand(document, batch.text))
            continue;
        CountedTextStore texts;
        for (size_t line = 0; line < batch.records.size(); ++line)
        {
            DataCell answer{};
            const bool read = (line == 0 ? client->RewindResult(document, 0) : document.resultQuery->FetchNext()) &&
                              client->ReadResultValue(document, 0, answer, texts);
            CChangedCell& record = *list[batch.records[line]];
            if (!read || !ServerValueChanged(answer.value, record.oldValue))
                continue;
            if (!overwrite)
                overwrite = AskYesNo(TXT_ASK_OVERWRITE_DATABASE);
            if (!*overwrite)
                dropped.push_back(batch.records[line]);
        }
        client->ReleaseResult(document);
    }
    for (const size_t record : dropped)
        list.erase(list.begin() + static_cast<ptrdiff_t>(record));
    return !list.empty();
}

BOOL WriteAssignments(ChangedCellList& list, CAddInSession&, CQueryDoc& document)
{
    CComponentClient* const client = ComponentClient();
    if (list.empty() || !client)
        return FALSE;
    for (const std::string& batch : AssignmentBatches(list))
    {
        const bool ran = client->RunServerCommand(document, batch);
        client->ReleaseResult(document);
        // What the server refused stays in the user's cells, to be corrected and written again.
        if (!ran)
            return FALSE;
    }
    ClearChangedCells(list);
    return TRUE;
}

BOOL WriteWithCustomCommand(ChangedCellList& list, CAddInSession&, CQueryDoc& document, std::string_view command,
                            const std::vector<std::string>& databases)
{
    CComponentClient* const client = ComponentClient();
    const std::string text = CustomWriteText(command, databases, list);
    if (text.empty() || !client)
        return FALSE;
    const BOOL written = client->RunServerCommand(document, text) && client->CheckCommandResult(document);
    client->ReleaseResult(document);
    if (written)
        ClearChangedCells(list);
    return written;
}
