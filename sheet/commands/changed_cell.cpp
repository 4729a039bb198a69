// Changed cells and the texts that assign them on the server.
#include "sheet/commands/changed_cell.h"

#include "sheet/app/globals.h"
#include "sheet/commands/server_texts.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/component_client.h"
#include "include/cube/remote_query.h"
#include "include/sheet_texts.h"
#include "sheet/excel/excel_session.h"
#include "support/server_text.h"
#include "support/text.h"

// Decides whether a value goes into an assignment without quotes: type 5 gives ref=12.5, while a
// text type gives ref='abc'. Nothing escapes a bare value, so KindToWrite in the scan uses the
// same answer to hold back any cell that is neither a number nor a boolean.
bool AssignsBare(int dataType)
{
    switch (dataType)
    {
    case DATATYPE_UNKNOWN:
    case 0: // boolean
    case 1: // date
    case 4: // long
    case 5: // float
    case 6: // double
        return true;
    default:
        return false;
    }
}

CChangedCell::CChangedCell(std::string_view reference_, std::string_view value_, const XLOPER& old, int dataType_)
    : reference(reference_), value(value_), oldValue(ErrorValue(xlerrNA)), dataType(dataType_)
{
    CExcelSession::CopyValue(old, oldValue, m_oldText);
    valid = !reference.empty() && !value.empty() && dataType != DATATYPE_NO_VALUE;
}

// Splits at the first equals sign, so A='B=C' gives the reference A and the value B=C. Without an
// equals sign, the reference stays empty and the type stays DATATYPE_NO_VALUE.
CChangedCell::CChangedCell(std::string_view assignment) : oldValue(ErrorValue(xlerrNA)), dataType(DATATYPE_NO_VALUE)
{
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return;
    reference = assignment.substr(0, equals);
    std::string_view rest = Trim(assignment.substr(equals + 1));
    // A lone quote is kept as the value: its size is 1, and size() - 2 would wrap around. Two
    // quotes with nothing between them leave an empty value, which makes the cell invalid.
    if (rest.starts_with('\'') && rest.size() >= 2)
        rest = rest.substr(1, rest.size() - 2);
    value = rest;
    dataType = DATATYPE_UNKNOWN;
    valid = !reference.empty() && !value.empty();
}

std::string CChangedCell::ValueAssignment(bool quoted) const
{
    // Tested before the quoting, so `quoted` makes no difference to a bare value. A type that is
    // neither bare, ID nor text gives an empty string instead of an assignment.
    if (AssignsBare(dataType))
        return reference + "=" + value;
    if (dataType != DATATYPE_ID && dataType != DATATYPE_TEXT)
        return "";
    // Inside a quoted argument the literal is read twice, so it is escaped twice.
    if (quoted)
        return reference + "=\\'" + EscapeForServer(EscapeForServer(value)) + "\\'";
    return reference + "='" + EscapeForServer(value) + "'";
}

std::string AssignmentAt(const ChangedCellList& list, int i)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i]->ValueAssignment(false) : "";
}

void ClearChangedCells(ChangedCellList& list)
{
    list.clear();
}

BOOL VerifyChangedCells(ChangedCellList& list, CAddInSession&, CQueryDoc& document)
{
    CComponentClient* const client = ComponentClient();
    // Without a client nothing is compared, and the answer only tells whether there are changes at
    // all.
    if (!client)
        return !list.empty();
    std::optional<bool> overwrite; // asked once
    std::vector<size_t> dropped;
    for (const FetchBatch& batch : VerificationBatches(list))
    {
        // A batch that the server does not run is passed over, and its changes stay in the list
        // unverified.
        if (!client->RunServerCommand(document, batch.text))
            continue;
        CountedTextStore texts;
        for (size_t line = 0; line < batch.records.size(); ++line)
        {
            DataCell answer{};
            // Line n of the result answers for batch.records[n], an index into the list. The first
            // line is reached by rewinding, each later one by fetching the next, and a value is
            // read only once its line was reached.
            const bool read = (line == 0 ? client->RewindResult(document, 0) : document.resultQuery->FetchNext()) &&
                              client->ReadResultValue(document, 0, answer, texts);
            CChangedCell& record = *list[batch.records[line]];
            if (!read || !ServerValueChanged(answer.value, record.oldValue))
                continue;
            // The question comes up at the first value that differs, and its answer holds for
            // every later one in all batches.
            if (!overwrite)
                overwrite = CExcelSession::AskYesNo(TXT_ASK_OVERWRITE_DATABASE);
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
    // Batches go out in order and stop at the first failure. If the second of three fails, the
    // first has already run and the third is never sent; the list stays whole, so another call
    // sends the first again.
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
    // The command's result is checked only if the command ran, and before the release below. The
    // list is cleared only when both succeed.
    const BOOL written = client->RunServerCommand(document, text) && client->CheckCommandResult(document);
    client->ReleaseResult(document);
    if (written)
        ClearChangedCells(list);
    return written;
}
