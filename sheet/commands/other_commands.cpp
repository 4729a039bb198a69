// Run Wizard, which also serves the requests that worksheet functions posted, and the commands of the dialogs and of
// help.
#include "include/sheet_texts.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/excel_window.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"
#include "sheet/wizard/modal_dialogs.h"

namespace
{

// The version that the about box shows; workbooks store the same text, so the two blanks stay.
constexpr char VERSION_TEXT[] = "2.1.0.0  (11)";
constexpr char API_HELP_FILE[] = "VSYAPI.HLP";
// Rotate opens the wizard at its layout step.
constexpr int ROTATE_STEP = 2;

bool StartSession()
{
    CAddInSession& session = EnsureSession();
    return (session.IsInitialized() || session.InitSession()) && session.ConnectSession();
}

// What the wizard may change of a placed query, so that Cancel leaves it matching the cells it fills.
class QueryDefinitionCopy
{
public:
    explicit QueryDefinitionCopy(const CQueryDoc& query);
    void PutBack(CQueryDoc& query) const;

private:
    bool m_taken;
    std::string m_cube;
    std::string m_selector;
    CMeasureList m_measures;
    StartCell m_start;
};

QueryDefinitionCopy::QueryDefinitionCopy(const CQueryDoc& query) : m_taken(query.HasDataBlock())
{
    if (!m_taken)
        return;
    m_taken = query.Cube().SaveCubeStream(m_cube) && query.Cube().SaveSelectorStream(m_selector);
    m_measures = query.Measures();
    m_start = query.Layout().Start();
}

void QueryDefinitionCopy::PutBack(CQueryDoc& query) const
{
    if (!m_taken)
        return;
    // The start cell step stores a cell that passed its check even when a later check sends the wizard back.
    query.Layout().SetStart(m_start);
    if (!query.Cube().LoadCubeStream(m_cube) || !query.Cube().LoadSelectorStream(m_selector))
        return;
    query.Measures() = m_measures;
    query.RefreshDimensions();
}

// The step that a failed check of Finish sends the wizard back to; none when the query may be placed.
std::optional<int> StepToMend(CQueryDoc& query)
{
    query.CheckSelectionLengths(SelectionLengths::Store);
    if (!query.CheckDimensionCount() || !query.CheckNoEmptyDimension())
        return 1;
    if (!query.CheckSelectionTotal() || !query.CheckEdgePlacement())
        return 2;
    if (!query.SetStartCell(query.Layout().TargetText().empty() ? query.Layout().StartCellText()
                                                                : query.Layout().TargetText()))
        return 3;
    return std::nullopt;
}

enum class WizardEnd
{
    Finished,
    Cancelled,
};

WizardEnd RunWizard(CQueryDoc& query, HWND parent, int step, CExcelSession& guard)
{
    CAddInSession& session = EnsureSession();
    for (;;)
    {
        query.Wizard().step = step - WIZARD_FIRST_STEP;
        guard.SetScreenUpdating(true);
        const int end = ShowWizardStep(query, parent, step);
        if (end == WIZARD_BACK)
            step = std::max(step - 1, WIZARD_FIRST_STEP);
        else if (end == WIZARD_NEXT)
            step = std::min(step + 1, WIZARD_LAST_STEP);
        else if (end != IDOK)
            return WizardEnd::Cancelled;
        else
        {
            guard.SetScreenUpdating(false);
            const std::optional<int> mend = StepToMend(query);
            session.ClearDatabaseChanges();
            if (!mend)
                return WizardEnd::Finished;
            step = *mend;
        }
    }
}

void ShowHelp(const char* file)
{
    const std::string folder = GetAddInFolder();
    if (!folder.empty())
        WinHelpA(GetExcelWindow(), (folder + file).c_str(), HELP_CONTENTS, 0);
}

// Where the wizard opens: on which query, at which step, and whether the query was made for it.
struct WizardStart
{
    CQueryDoc* query = nullptr;
    int step = WIZARD_FIRST_STEP;
    bool created = false;
};

std::optional<WizardStart> NewQueryStart()
{
    CQueryManager* const manager = QueryManager();
    CQueryDoc* const query = manager ? manager->CreateQuery(QUERY_NEW, nullptr) : nullptr;
    if (!query)
        return std::nullopt;
    return WizardStart{query, WIZARD_FIRST_STEP, true};
}

std::optional<WizardStart> RotateStart()
{
    CellHit hit;
    CQueryDoc* const query = FindQueryAtCell(hit);
    if (!query)
        return std::nullopt;
    MakeDefinitionCurrent(*query);
    if (!ChangeGuardAllows(*query))
        return std::nullopt;
    return WizardStart{query, ROTATE_STEP};
}

int RunWizardFrom(const WizardStart& start, CAddInSession& session, HWND parent, CExcelSession& guard)
{
    CQueryDoc& query = *start.query;
    if (!StartSession())
    {
        if (start.created)
            QueryManager()->RemoveQuery(&query);
        return 0;
    }
    // Cancel undoes what the wizard did, not what macros attached or detached before it opened.
    session.ClearDatabaseChanges();
    const QueryDefinitionCopy before(query);
    // The start cell step may move a placed query to another sheet.
    const SheetRange placedAt = query.Layout().StartRef();
    if (RunWizard(query, parent, start.step, guard) == WizardEnd::Cancelled)
    {
        session.UndoDatabaseChanges();
        session.ClearDatabaseChanges();
        if (!query.HasDataBlock())
            QueryManager()->RemoveQuery(&query);
        else
            before.PutBack(query);
        return 1;
    }
    PlaceQuery(query, placedAt);
    return 1;
}

// What recalculation posted is served by the wizard of the menu and of Rotate, before it opens.
enum class PostedRequests
{
    Serve,
    Leave,
};

// `choose` finds the query and the first step inside the dialog bracket; none ends the command with 0.
template <typename Choose>
int ShowWizard(PostedRequests posted, Choose choose)
{
    CAddInSession& session = EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    if (posted == PostedRequests::Serve && ServePostedRequests())
        return 0;
    const DialogBracket bracket;
    const std::optional<WizardStart> start = choose();
    return start ? RunWizardFrom(*start, session, bracket.Parent(), guard) : 0;
}

} // namespace

int OpenWizardOnNewQuery()
{
    return ShowWizard(PostedRequests::Serve, NewQueryStart);
}

int OpenWizardToRotate()
{
    return ShowWizard(PostedRequests::Serve, RotateStart);
}

int OpenWizardOn(CQueryDoc* query, int step)
{
    return ShowWizard(PostedRequests::Leave, [&]() -> std::optional<WizardStart> {
        if (!query)
            return std::nullopt;
        return WizardStart{query, step};
    });
}

int WINAPI fShowDialog(short step)
{
    if (step < 0 || step > WIZARD_LAST_STEP)
        return 0;
    // A step names no query of its own: the macro API names one through OpenWizardOn.
    return step == 0 ? OpenWizardOnNewQuery() : OpenWizardOn(nullptr, step);
}

int WINAPI fOptions()
{
    EnsureSession();
    const DialogBracket bracket;
    ShowOptionsSheet(bracket.Parent());
    return 1;
}

int WINAPI fDatabase()
{
    CExcelSession guard;
    if (!StartSession())
        return 0;
    const DialogBracket bracket;
    ShowDatabaseDialog(bracket.Parent());
    return 1;
}

int WINAPI fAboutDialog()
{
    EnsureSession();
    const DialogBracket bracket;
    ShowAboutBox(bracket.Parent(), VERSION_TEXT);
    return 1;
}

int WINAPI fHelp()
{
    ShowHelp(ADD_IN_HELP_FILE);
    return 1;
}

int WINAPI fHelpAPI()
{
    ShowHelp(API_HELP_FILE);
    return 1;
}
