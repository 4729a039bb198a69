#include "sheet/render/worksheet_functions.h"

#include "include/sheet_texts.h"
#include "sheet/app/globals.h"
#include "sheet/commands/workbook_scan.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

namespace
{

constexpr char NOT_AVAILABLE[] = "NA";
constexpr int OBJECT_ID = 49;

// Excel copies a function's result before it calls the add-in again, so one record each will do.
LPXLOPER Answer(const XLOPER& value)
{
    static XLOPER answer;
    answer = value;
    return &answer;
}

LPXLOPER NotAvailable()
{
    static const CountedText text(NOT_AVAILABLE);
    return Answer(text);
}

CQueryDoc* QueryNamed(const char* name)
{
    CQueryManager* const manager = QueryManager();
    return manager && name ? manager->FindOrLoadQuery(name) : nullptr;
}

// Puts the drop-down that called back on the member it showed before.
void RestorePageControl(CQueryDoc& document, std::string_view control)
{
    if (TellExcel(xlcSelect, control))
    {
        const std::optional<double> id = NumberOf(AskExcel(xlfGetObject, OBJECT_ID));
        for (int d = document.acrossCount + document.downCount; id && d < document.dimensionCount; ++d)
        {
            if (d < std::ssize(document.dimMembers) && document.dimMembers[d].pageCellRef == *id)
                TellExcel(xlcSelectListItem, document.dimMembers[d].currentMember + 1);
        }
    }
    CExcelSession::SelectCell(document.startRef.firstRow, document.startRef.firstColumn);
}

// Throws the area away and writes it again from scratch.
void Relayout(CQueryDoc& document)
{
    document.CheckSelectionLengths(true);
    if (document.DeleteFromWorkbook(false) && document.RunQuery())
        document.WriteFormulas(false, nullptr);
}

} // namespace

LPXLOPER WINAPI vnGetDataCell(long index, const char* queryName)
{
    EnsureSession();
    const bool calculating = CExcelSession::IsCalculating();
    const ExcelValue caller = AskExcel(xlfCaller);
    if (calculating)
    {
        CQueryDoc* const document = QueryNamed(queryName);
        const long b = document ? index + document->pageOffset : -1;
        const DataCell* const cell = index >= 0 && document ? document->DataCellAt(b) : nullptr;
        if (cell && b < document->cellCount)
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
    if (!CExcelSession::IsCalculating())
        return NotAvailable();
    const CQueryDoc* const document = QueryNamed(queryName);
    if (!document || dimension < 0 || dimension >= document->dimensionCount ||
        dimension >= std::ssize(document->dimMembers))
        return NotAvailable();
    const CDimMembers& members = document->dimMembers[dimension];
    if (member < 0 || member >= members.memberCount || member >= std::ssize(members.memberLabels))
        return NotAvailable();
    static CountedText label;
    label.Assign(members.memberLabels[member]);
    return Answer(label);
}

LPXLOPER WINAPI vnPageChange()
{
    static XLOPER result;
    result = {.val = {.xbool = FALSE}, .xltype = xltypeBool};
    const ExcelValue caller = AskExcel(xlfCaller);
    if (!caller.IsText())
        return &result;
    const std::string control = caller.Text();
    EnsureSession();
    CExcelSession excel;
    excel.SetScreenUpdating(false);

    CQueryDoc* const document = QueryNamed(QueryNameOfControl(control).c_str());
    if (document)
    {
        document->RelinkSheetIds();
        if (!document->IsDefinitionCurrent())
            document->LoadQueryDefinition();
        std::vector<std::string> databases;
        int changed = 0;
        document->CollectChangedCells(databases, changed, false, 0);
        if (changed > 0 && !CExcelSession::AskYesNo(TXT_ASK_LOSE_CHANGES))
        {
            RestorePageControl(*document, control);
            return &result;
        }
        if (document->CheckSelectionLengths(false))
        {
            document->ReadPageSelections();
            document->CopyValuesToSheet(0, false);
        }
        else if (CExcelSession::AskYesNo(TXT_ASK_NEW_SELECTIONS))
            Relayout(*document);
        else
            RestorePageControl(*document, control);
    }
    result.val.xbool = TRUE;
    return &result;
}
