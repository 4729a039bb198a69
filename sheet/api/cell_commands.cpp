// The cell-addressed commands of the macro API: each selects the named cell, runs the menu command that finds its
// query there, and puts the active cell and sheet back.
#include "sheet/api/macro_api.h"
#include "sheet/api/query_at_cell.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

namespace
{

// The order of the locals matters: destruction runs backwards, so `located` puts the selection
// back while the Excel session is still open. It must also outlive the call, because the command
// takes no arguments and finds its query through the selected cell. The answer is the command's
// own result, or 0 when no query owns the cell.
int RunAtCell(short row, short column, const char* sheet, int(WINAPI* command)())
{
    CExcelSession guard;
    const QueryAtCell located(row, column, sheet);
    return located.Query() ? command() : 0;
}

} // namespace

extern "C" int WINAPI VNRefresh(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fRefreshData);
}

extern "C" int WINAPI VNCommit(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fCommit);
}

extern "C" int WINAPI VNRollback(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fRollback);
}

extern "C" int WINAPI VNWrite(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fUpdate);
}

extern "C" int WINAPI VNDrill(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fDrill);
}

extern "C" int WINAPI VNSelector(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fSelector);
}

extern "C" int WINAPI VNRotate(short row, short column, const char* sheet)
{
    return RunAtCell(row, column, sheet, fRotate);
}

extern "C" int WINAPI VNDeleteQuery(short row, short column, const char* sheet)
{
    CExcelSession guard;
    const QueryAtCell located(row, column, sheet);
    CQueryDoc* const query = located.Query();
    if (!query || !QueryManager())
        return 0;
    // The document is still needed to clear its own area, so the manager lets go of it only
    // afterwards.
    query->DeleteFromWorkbook(KeepMirror::No);
    QueryManager()->RemoveQuery(query);
    return 1;
}

extern "C" int WINAPI VNChangePage(short row, short column, const char* sheet, short page, long member)
{
    CExcelSession guard;
    const QueryAtCell located(row, column, sheet);
    CQueryDoc* const query = located.Query();
    // -1 stands both for a missing query and for a page the query does not have, so the next test
    // covers the two.
    const int d = query ? PageDimensionIndex(*query, page) : -1;
    if (d < 0)
        return 0;
    // The unsigned comparison checks both ends at once: with 5 members, 0 to 4 pass, 5 fails, and
    // -1 turns into 4294967295 and fails too.
    if (static_cast<unsigned long>(member) >= static_cast<unsigned long>(query->Members()[d].memberCount))
        return 0;

    ShowPageMember(*query, d, member);
    return 1;
}

extern "C" int WINAPI VNStartWizard(const char* query, short step)
{
    // The wizard takes steps 0 (a new query) to 3; -1 asks for a new one, so the identifier does not matter then.
    if (step < -1 || step > 2)
        return 0;
    if (step == -1)
        return fShowDialog(0);
    CQueryDoc* const document = QueryManager() && query ? QueryManager()->FindOrLoadQuery(query) : nullptr;
    if (!document)
        return 0;
    document->RelinkSheetIds();
    // Step 0 of this API is the wizard's step 1, and 2 is its 3, since the wizard's own 0 means a
    // new query.
    return OpenWizardOn(document, step + 1);
}
