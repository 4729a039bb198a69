// The menu commands on the query under the active cell: Refresh, Delete Query, Rotate, Commit, Rollback and Selector,
// and the double-click macro that chooses among the wizard, the selector and a drill.
#include "include/sheet_texts.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/excel_window.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"

namespace
{

// Answers 0 for a command that does nothing.
int Beep()
{
    MessageBeep(static_cast<UINT>(-1));
    return 0;
}

// Values written through a custom command are the command's to commit or roll back.
bool CustomWriteInForce()
{
    return CCommandHooks::HasCustomWriteCommand();
}

// Every attached database is attached read-write, and there is at least one.
bool AllAttachedReadWrite(CAddInSession* session)
{
    int readOnly = 1;
    return session && session->CheckReadOnly(readOnly) && !readOnly;
}

// A query made through the macro API but never run has no area that a rollback could refresh.
bool HasArea(const CQueryDoc& query)
{
    return query.HasDataBlock() && query.Layout().AreaWidth() > 0 && query.Layout().AreaHeight() > 0;
}

// Read-only databases are attached again, so that the query sees what others have committed since.
void RefreshReadOnlyData(CQueryDoc& query)
{
    CAddInSession* const session = Session();
    std::vector<std::string> databases = query.CollectDatabases();
    int readOnly = 0;
    if (!session || !session->CheckReadOnly(readOnly) || session->AnyDatabaseInContext(databases) || !readOnly)
        return;
    if (CSettings::GetWritePermanent())
        session->RefreshReadOnlyDatabases(databases);
    if (CQueryManager* const manager = QueryManager())
        manager->ResetAllEvaluations();
}

int RefreshQuery(CQueryDoc& query)
{
    if (!ChangeGuardAllows(query))
        return 0;
    RefreshReadOnlyData(query);
    if (!query.CheckSelectionLengths(SelectionLengths::CompareIfChanged))
        return AskYesNo(TXT_ASK_NEW_SELECTIONS) && RewriteFromScratch(query);
    return RefreshOrRewrite(query);
}

} // namespace

int WINAPI fRefreshData()
{
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    // Requests that a worksheet function posted are served here too, before the guard puts Excel back.
    const ScopeExit serve([] {
        while (ServePostedRequests())
            ;
    });
    CellHit hit;
    CQueryDoc* const query = QueryForCommand(hit);
    return query ? RefreshQuery(*query) : 0;
}

int WINAPI fDeleteQuery()
{
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    CellHit hit;
    CQueryDoc* const query = FindQueryAtCell(hit);
    if (!query)
        return Beep();
    const DialogBracket bracket;
    if (!AskYesNo(TXT_ASK_DELETE_QUERY))
        return 1;
    MakeDefinitionCurrent(*query);
    query->DeleteFromWorkbook(KeepMirror::No);
    const IDSHEET sheet = query->Layout().StartRef().sheetId;
    CQueryManager* const manager = QueryManager();
    manager->RemoveQuery(query);
    if (!manager->IsSheetUsed(sheet) && SelectSheetById(sheet))
        fDisableDoubleClick();
    return 1;
}

int WINAPI fRotate()
{
    EnsureSession();
    {
        CExcelSession guard;
        guard.SetScreenUpdating(false);
        CellHit hit;
        if (!FindQueryAtCell(hit))
            return Beep();
        while (ServePostedRequests())
            ;
    }
    return OpenWizardToRotate();
}

int WINAPI fCommit()
{
    CAddInSession& session = EnsureSession();
    if (CustomWriteInForce())
        return Beep();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    CellHit hit;
    CQueryDoc* const query = FindQueryAtCell(hit);
    if (!query || !AllAttachedReadWrite(&session))
        return Beep();
    return session.Commit(query->Result());
}

int WINAPI fRollback()
{
    CAddInSession& session = EnsureSession();
    if (CustomWriteInForce())
        return Beep();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    int any = 0;
    if (AllAttachedReadWrite(&session))
    {
        if (!session.Rollback(any))
            return 0;
    }
    if (!any)
        return Beep();
    const std::optional<IDSHEET> active = ActiveSheetId();
    CQueryManager* const manager = QueryManager();
    manager->ResetAllEvaluations();
    for (int i = 0; i < manager->GetCount(); ++i)
    {
        CQueryDoc& query = *manager->GetAt(i);
        if (!HasArea(query))
            continue;
        MakeDefinitionCurrent(query);
        // The data was rolled back, whatever a query's new run brings.
        RefreshOrRewrite(query);
    }
    if (active)
        SelectSheetById(*active);
    return 1;
}

int WINAPI fSelector()
{
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    CellHit hit;
    CQueryDoc* const query = QueryForCommand(hit);
    if (!query || !ChangeGuardAllows(*query))
        return 0;
    const DialogBracket bracket;
    const std::string dimension = hit.dimension < 0 ? "" : query->Edges().DimNameByResultIndex(hit.dimension);
    guard.SetScreenUpdating(true);
    if (query->Cube().RunSelectorLoop(*query, dimension) != 0)
    {
        guard.SetScreenUpdating(false);
        query->RefreshDimensionsAndMeasures();
        FollowMovedStart(*query);
        WriteNewArea(*query);
    }
    return 1;
}

LPXLOPER WINAPI vnDblClick()
{
    // Static, since the guard's end reuses the scratch block.
    static XLOPER handled;
    handled.val.xbool = TRUE;
    handled.xltype = xltypeBool;
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    CellHit hit;
    if (!FindQueryAtCell(hit))
        fShowDialog(0);
    else if (hit.dimension < 0)
        fSelector();
    else
        fDrill();
    return &handled;
}
