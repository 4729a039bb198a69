// CComponentClient runs server command text for the add-in and reads what comes back. It keeps no state: the open
// result of a run belongs to the query document it was run for (resultComponent, resultQuery, resultPosition), which
// keeps one remote query open across runs until ReleaseResult. Columns count from 0 here and from 1 at the interface.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

struct DataCell;
class CQueryDoc;
class CountedTextStore;

class CComponentClient
{
public:
    // On failure the document's result is dropped and the host shows its error stack.
    BOOL RunServerCommand(CQueryDoc& document, std::string_view text);
    void ReleaseResult(CQueryDoc& document);

    // The one-row answer of a command hook: column 1 a boolean, column 2 a text.
    BOOL FetchCommandResult(CQueryDoc& document, int& flag, std::string& message);
    // 1 unless the hook answered false; its text is then shown. Releases the result either way.
    BOOL CheckCommandResult(CQueryDoc& document);

    // Result sets: RewindResult goes to the first and skips `skip` of them. Within a set, SeekResultRow steps to the
    // cell `position` (counted from the rewind), rewinding when it must go back.
    BOOL RewindResult(CQueryDoc& document, int skip);
    BOOL SeekResultRow(CQueryDoc& document, unsigned position);

    // The value in `out`, with the column's type as its valueKind. A missing value, and any failure, leave the
    // document's NA text. A text value goes into `texts`, which owns it.
    BOOL ReadResultValue(CQueryDoc& document, int column, DataCell& out, CountedTextStore& texts);
    BOOL ReadResultText(CQueryDoc& document, int column, std::string& out);

    // 0 without a result.
    short ResultColumnCount(CQueryDoc& document);
    short ResultValueCount(CQueryDoc& document);
    long ResultMemberCount(CQueryDoc& document, int column);
    // TOO_MANY_CELLS when the product of the member counts cannot be held.
    long ResultCellCount(CQueryDoc& document);
};
