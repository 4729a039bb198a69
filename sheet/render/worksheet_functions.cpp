/*
 * Answers the formulas Excel evaluates on the image sheet with data values and member labels. Both
 * worksheet functions test IsCalculating, find the query by name through the session's manager,
 * and check their indexes before they use what they read. The result goes through the single
 * static record in Answer, so a new answer overwrites the one before. A data cell does one thing
 * more: it records in the document which data index its calling cell shows.
 */
#include "sheet/render/worksheet_functions.h"

#include "include/sheet_texts.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"

namespace
{

constexpr char NOT_AVAILABLE[] = "NA";

// Excel copies a function's result before it calls the add-in again, so one record each will do.
LPXLOPER Answer(const XLOPER& value)
{
    static XLOPER answer;
    answer = value;
    return &answer;
}

LPXLOPER NotAvailable()
{
    // Static because the answer only points at these characters, which must still be there after
    // the return.
    static const CountedText text(NOT_AVAILABLE);
    return Answer(text);
}

CQueryDoc* QueryNamed(const char* name)
{
    CQueryManager* const manager = QueryManager();
    return manager && name ? manager->FindOrLoadQuery(name) : nullptr;
}

} // namespace

LPXLOPER WINAPI vnGetDataCell(long index, const char* queryName)
{
    EnsureSession();
    const bool calculating = IsCalculating();
    const ExcelValue caller = AskExcel(xlfCaller);
    if (calculating)
    {
        CQueryDoc* const document = QueryNamed(queryName);
        // index counts within the page, b within the whole data block: index 3 at page offset 40
        // reads cell 43, and 43 is also what the cell map gets.
        const long b = document ? index + document->Layout().PageOffset() : -1;
        const DataCell* const cell = index >= 0 && document ? document->Data().CellAt(b) : nullptr;
        if (cell && b < document->Data().CellCount())
        {
            if (const std::optional<XLREF> area = AreaOf(caller))
                document->SetCellMapEntry(area->rwFirst, area->colFirst, cell->valueKind, b);
            XLOPER value = cell->value;
            value.xltype = XlTypeOf(value);
            return Answer(value);
        }
        return NotAvailable();
    }
    // Excel calculates the image sheet on its own too: the cell keeps what it shows.
    ExcelValue shown = AskExcel(xlCoerce, caller);
    return Answer(shown.HandToExcel());
}

LPXLOPER WINAPI vnGetDimLabel(short dimension, long member, const char* queryName)
{
    EnsureSession();
    if (!IsCalculating())
        return NotAvailable();
    const CQueryDoc* const document = QueryNamed(queryName);
    if (!document || dimension < 0 || dimension >= document->Edges().DimensionCount() ||
        dimension >= std::ssize(document->Members()))
        return NotAvailable();
    const CDimMembers& members = document->Members()[dimension];
    if (member < 0 || member >= members.memberCount || member >= std::ssize(members.memberLabels))
        return NotAvailable();
    static CountedText label;
    label.Assign(members.memberLabels[member]);
    return Answer(label);
}
