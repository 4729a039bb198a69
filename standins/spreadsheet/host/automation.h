// The automation object "Excel.Application", with as much of the object model as an add-in's client needs:
// Application, Run, ExecuteExcel4Macro, and Workbooks.Item().Worksheets.Item().Range().Value.
#pragma once

#include "standins/spreadsheet/host/application.h"
#include "support/com_ptr.h"

namespace spreadsheet
{
// OLE must be initialised. Objects that outlive this one answer RPC_E_DISCONNECTED.
class Automation : Pinned
{
public:
    explicit Automation(Application& application);
    ~Automation();

    IDispatch& Object() const { return *m_object; }

private:
    void Publish();

    std::shared_ptr<Application*> m_link;
    ComPtr<IDispatch> m_object;
    ComPtr<IRunningObjectTable> m_table;
    std::vector<DWORD> m_entries; // ours in that table
};
} // namespace spreadsheet
