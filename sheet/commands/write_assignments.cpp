// Sending changed cells to the server: the verification against the server's current values, and the two ways of
// writing them.
#include "sheet/commands/write_assignments.h"

#include <optional>

#include "include/sheet_texts.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/commands/server_texts.h"
#include "sheet/query/query_doc.h"

BOOL VerifyChangedCells(ChangedCellList& list, CAddInSession&, CQueryDoc& document)
{
    ServerResult& result = document.Result();
    std::optional<bool> overwrite; // asked once
    std::vector<size_t> dropped;
    for (const FetchBatch& batch : VerificationBatches(list))
    {
        if (!result.Run(batch.text))
            continue;
        CountedTextStore texts;
        for (size_t line = 0; line < batch.records.size(); ++line)
        {
            DataCell answer{};
            const bool read = (line == 0 ? result.Rewind(0) : result.NextSet()) &&
                              result.ReadValue(0, answer, texts, document.Data().NaText());
            CChangedCell& record = *list[batch.records[line]];
            if (!read || !ServerValueChanged(answer.value, record.oldValue))
                continue;
            if (!overwrite)
                overwrite = AskYesNo(TXT_ASK_OVERWRITE_DATABASE);
            if (!*overwrite)
                dropped.push_back(batch.records[line]);
        }
        result.Release();
    }
    for (const size_t record : dropped)
        list.erase(list.begin() + static_cast<ptrdiff_t>(record));
    return !list.empty();
}

BOOL WriteAssignments(ChangedCellList& list, CAddInSession&, CQueryDoc& document)
{
    if (list.empty())
        return FALSE;
    ServerResult& result = document.Result();
    for (const std::string& batch : AssignmentBatches(list))
    {
        const bool ran = result.Run(batch);
        result.Release();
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
    const std::string text = CustomWriteText(command, databases, list);
    if (text.empty())
        return FALSE;
    ServerResult& result = document.Result();
    const BOOL written = result.Run(text) && result.CheckCommandResult();
    result.Release();
    if (written)
        ClearChangedCells(list);
    return written;
}
