// Drill: a dimension label expands into its member's children, or collapses them again. With PreserveFormat the
// area is reshaped by whole rows or columns, so that the user's formats of the rest stay where they belong.
#include "include/sheet_texts.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/excel_window.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_doc.h"
#include "sheet/render/layout_change.h"
#include "sheet/render/render.h"
#include "sheet/session/session.h"

namespace
{

struct DrillOutcome
{
    bool failed = false;
    bool changed = false;
    bool drilledMember = false;
    bool countChanged = false;
};

DrillOutcome Drill(CQueryDoc& query, const CellHit& hit, const std::string& dimension)
{
    switch (query.Cube().DrillMember(query, dimension, hit.dimension, static_cast<int>(hit.member)))
    {
    case CCubeQuery::Drill::Done:
        return {.changed = true, .drilledMember = true};
    // A lost connection is no leaf: the Selector would only meet it again.
    case CCubeQuery::Drill::Failed:
        return {.failed = true};
    case CCubeQuery::Drill::NothingThere:
        break;
    }
    // A leaf, or a dimension the server cannot drill: the Selector lets the user choose instead.
    if (!query.Cube().RunSelector(query, dimension))
        return {};
    const int before = query.Edges().DimensionCount();
    query.RefreshDimensionsAndMeasures();
    return {.changed = true, .countChanged = query.Edges().DimensionCount() != before};
}

// Inserts or deletes whole rows or columns where the drilled member's block grew or shrank.
bool Reshape(CQueryDoc& query, const CellHit& hit, bool drilledMember)
{
    const CLayoutChange before(query.Edges().EdgeOfResultIndex(hit.dimension), hit.dimension, query,
                               static_cast<int>(hit.member), drilledMember);
    query.CheckSelectionLengths(SelectionLengths::Store);
    FollowMovedStart(query);
    return query.SetStartCell(query.Layout().TargetText(), false) && query.DeleteFromWorkbook(true) &&
           query.RunQuery() && WriteFormulas(query, true, &before);
}

} // namespace

int WINAPI fDrill()
{
    EnsureSession();
    CExcelSession guard;
    const bool wasUpdating = IsScreenUpdating();
    if (wasUpdating)
        guard.SetScreenUpdating(false);
    CellHit hit;
    CQueryDoc* const query = FindQueryAtCell(hit);
    if (!query || hit.kind != KIND_LABEL_CELL || hit.dimension < 0 || hit.member < 0)
    {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    MakeDefinitionCurrent(*query);
    if (!ChangeGuardAllows(*query))
        return 0;

    const DialogBracket bracket;
    const std::string dimension = query->Edges().DimNameByResultIndex(hit.dimension);
    const bool lengthsOk = query->CheckSelectionLengths(SelectionLengths::CompareIfChanged);
    if (!lengthsOk && !AskYesNo(TXT_ASK_NEW_SELECTIONS))
        return 0;
    if (wasUpdating)
        guard.SetScreenUpdating(true);
    const DrillOutcome outcome = Drill(*query, hit, dimension);
    if (outcome.failed)
        return 0;
    if (!outcome.changed)
        return 1;
    if (wasUpdating)
        guard.SetScreenUpdating(false);
    if (!CSettings::GetPreserveFormat() || !lengthsOk || outcome.countChanged)
        return RewriteFromScratch(*query);
    return Reshape(*query, hit, outcome.drilledMember);
}
