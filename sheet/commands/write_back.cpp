// Write: the data cells that the user changed go to the server, as assignments or through a custom write command.
// A read-only database is switched to read-write for the length of the write when WritePermanent is on.
#include "framework/properties.h"
#include "include/dataobjs/database.h"
#include "include/dataobjs/dictionary.h"
#include "include/sheet_texts.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/changed_cell_scan.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/commands/server_texts.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"

namespace
{

constexpr WORD DETACH_DROPPING_CHANGES = 2;

void ResetEvaluations()
{
    if (CQueryManager* const manager = QueryManager())
        manager->ResetAllEvaluations();
}

// After a failed write, the databases that were made writable for it go back to read-only, and what reached them is
// dropped rather than saved.
void DropWriteAccess(CAddInSession& session, const std::vector<std::string>& names)
{
    const auto dictionary = ComPtr<IDataDictionary>::Query(session.dictionary.Get(), IID_IDataDictionary);
    for (const std::string& name : names)
    {
        IComponent* database = nullptr; // lent by the dictionary
        if (!dictionary || !dictionary->FindDatabase(name.c_str(), &database) || !database)
            continue;
        const std::string path = CompString(database, DBPROP_PATH);
        short result = 0;
        const HostNotReady busy(session);
        IComponent* attached = nullptr; // lent as well
        if (dictionary->DetachDatabase(database, DETACH_DROPPING_CHANGES, &result))
            dictionary->AttachDatabase(path.c_str(), ATTACH_READ_ONLY, &attached);
    }
}

class WriteCommand
{
public:
    WriteCommand(CAddInSession& session, CQueryDoc& query, CExcelSession& guard);
    int Run();

private:
    bool GetWriteAccess(std::vector<std::string>& databases);
    bool ReleaseWriteAccess();

    CAddInSession& m_session;
    CQueryDoc& m_query;
    CExcelSession& m_guard;
    const bool m_custom;
    bool m_readOnly = false;
    std::vector<std::string> m_switched;
};

WriteCommand::WriteCommand(CAddInSession& session, CQueryDoc& query, CExcelSession& guard)
    : m_session(session), m_query(query), m_guard(guard), m_custom(CCommandHooks::HasCustomWriteCommand())
{
}

int WriteCommand::Run()
{
    m_guard.ShowStatus(TXT_STATUS_FINDING_CHANGES);
    std::vector<std::string> databases;
    bool changed = false;
    const ChangeScan scan = m_custom ? ChangeScan::CollectForCustomCommand : ChangeScan::CollectForAssignments;
    if (!CollectChangedCells(m_query, databases, changed, scan))
        return 0;
    const std::vector<std::string> written = databases;
    int readOnly = 0;
    if (!m_custom && (!m_session.CheckReadOnly(readOnly) || m_session.AnyDatabaseInContext(written)))
        return 0;
    m_readOnly = !m_custom && readOnly;
    if (m_readOnly && !GetWriteAccess(databases))
        return 0;
    m_guard.ShowStatus(TXT_STATUS_WRITING);
    // Where the user let every cell go that others had changed meanwhile, nothing is left to write and nothing
    // has failed: the access is released and the newer values are shown.
    const bool nothingLeft = m_query.Changes().Cells() && m_query.Changes().Cells()->empty();
    if (!nothingLeft && !WriteChanges(m_query, m_custom, written))
    {
        DropWriteAccess(m_session, m_switched);
        if (!m_switched.empty())
            ResetEvaluations();
        return 0;
    }
    if (m_readOnly && !m_switched.empty() && !ReleaseWriteAccess())
        return 0;
    // A text too long to be read whole was named to the user and not written: it stays as typed, to be shortened.
    RefreshOrRewrite(m_query, m_query.Changes().CutTexts());
    return m_query.Changes().CutTexts().empty() ? 1 : 0;
}

bool WriteCommand::GetWriteAccess(std::vector<std::string>& databases)
{
    m_guard.ShowStatus(TXT_STATUS_GETTING_ACCESS);
    if (CSettings::GetWritePermanent() &&
        !m_session.SwitchAttachModes(databases, SWITCH_TO_READ_WRITE, m_switched, &m_query.Result()))
    {
        ResetEvaluations();
        return false;
    }
    m_guard.ShowStatus(TXT_STATUS_VERIFYING);
    VerifyChanges(m_query);
    return true;
}

bool WriteCommand::ReleaseWriteAccess()
{
    const std::string preCommit = CCommandHooks::GetPreCommitCommand();
    if (!preCommit.empty())
    {
        const std::string calls = HookCalls(preCommit, m_switched);
        // The hook keeps the write access when it says no.
        if (m_query.Result().Run(calls) && !m_query.Result().CheckCommandResult())
        {
            ResetEvaluations();
            return false;
        }
    }
    m_guard.ShowStatus(TXT_STATUS_RELEASING_ACCESS);
    std::vector<std::string> released;
    if (CSettings::GetWritePermanent() &&
        !m_session.SwitchAttachModes(m_switched, SWITCH_TO_READ_ONLY, released, &m_query.Result()))
    {
        ResetEvaluations();
        return false;
    }
    ResetEvaluations();
    return true;
}

} // namespace

int WINAPI fUpdate()
{
    CAddInSession& session = EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    CellHit hit;
    CQueryDoc* const query = QueryForCommand(hit);
    return query ? WriteCommand(session, *query, guard).Run() : 0;
}
