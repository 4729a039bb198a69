/*
 * Runs the wizard step where the user attaches databases and chooses measures. Choosing, attaching
 * or removing a database refills both measure lists. Items of the available list find their
 * entries in measureNames and measureFlags through their item data, while items of the chosen list
 * match the query's CMeasureList by position, so a change to one side has to be made on the other.
 * Each list also has a width table that follows its items. The cube is created only when Next or
 * Finish calls ApplyChosenMeasures.
 */
#include <algorithm>

#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/language.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"
#include "sheet/wizard/attached_databases.h"
#include "sheet/wizard/list_widths.h"
#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/steps.h"

namespace
{
constexpr int MOST_ITEMS_TAKEN = 1000;

constexpr ControlText TEXTS[] = {
    {0, TXT_STEP_1_TITLE, "Vantrel Wizard - Step 1 of 3"},
    {IDC_HELP_1, TXT_BUTTON_HELP, "&Help"},
    {IDCANCEL, TXT_BUTTON_CANCEL, "&Cancel"},
    {IDC_BACK_1, TXT_BUTTON_BACK, "< &Back"},
    {IDC_NEXT_1, TXT_BUTTON_NEXT, "&Next >"},
    {IDOK, TXT_BUTTON_FINISH, "&Finish"},
    {IDC_DATABASE_GROUP, TXT_CHOOSE_DATABASE, "Choose Database"},
    {IDC_MEASURE_GROUP, TXT_CHOOSE_MEASURES, "Choose Measures"},
};

// The selected items of a list with several selections, ascending; at most MOST_ITEMS_TAKEN.
std::vector<int> SelectedItems(HWND list)
{
    std::vector<int> items(MOST_ITEMS_TAKEN);
    const LRESULT count = SendMessageA(list, LB_GETSELITEMS, MOST_ITEMS_TAKEN, reinterpret_cast<LPARAM>(items.data()));
    // A failed message answers LB_ERR, which is -1; the clamp turns that into an empty result
    // instead of a huge size.
    items.resize(std::clamp<LRESULT>(count, 0, MOST_ITEMS_TAKEN));
    return items;
}

void SelectOnly(HWND list, int index)
{
    // Index -1 means every item. The caret moves with the selection, so that the arrow keys go on
    // from the new item, and the list scrolls to show it.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, index);
    SendMessageA(list, LB_SETCARETINDEX, index, FALSE);
}

// Compares case and all, unlike the list's own search.
bool ListHolds(const ListControl& list, const std::string& text)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.Text(i) == text)
            return true;
    return false;
}

CAddInSession& TheSession()
{
    return EnsureSession();
}
} // namespace

CForm1::CForm1() : CWizDlg(IDD_WIZARD_MEASURES) {}

bool CForm1::OnInitDialog()
{
    DisableExcel();
    UpdateWizardButtons(IDC_BACK_1, IDC_NEXT_1);
    SetControlTexts(Handle(), TEXTS);
    // The tables must exist before FillDatabaseBox below, which leads to the calls that reset them
    // and add widths.
    CreateWidthTable(Item(IDC_AVAILABLE_MEASURES));
    CreateWidthTable(Item(IDC_CHOSEN_MEASURES));
    databaseIndex = 0;
    if (Query().Cube().HasCube() || TheSession().GetAttachedDatabaseCount() > 0)
        FillDatabaseBox();
    CenterOnExcel();
    startCell = Query().Layout().TargetText();
    return true;
}

void CForm1::OnDestroy()
{
    DestroyWidthTable(Item(IDC_AVAILABLE_MEASURES));
    DestroyWidthTable(Item(IDC_CHOSEN_MEASURES));
}

void CForm1::EnableChoice(bool on)
{
    EnableItem(IDC_REMOVE_MEASURE, on);
    EnableItem(IDC_NEXT_1, on);
    EnableItem(IDOK, on);
}

// Fills the database box afresh with the names of the databases now attached.
static void ListAttachedDatabases(CAddInSession& session, const ListControl& databases)
{
    RebuildAttachedNames(session);
    databases.Clear();
    for (const std::string& name : session.attachedNames)
        if (!name.empty())
            databases.Add(name);
}

void CForm1::FillDatabaseBox()
{
    CAddInSession& session = TheSession();
    const ListControl databases = Databases();
    ListAttachedDatabases(session, databases);
    databases.Select(std::max(databaseIndex, 0));
    // The session has to switch before FillMeasureLists, which takes its labels, names and flags
    // from the session and not from the box.
    session.SelectDatabase(databases.Text(databases.Selection()));
    FillMeasureLists();
    if (!session.attachedNames.empty())
        EnableChoice(true);
}

void CForm1::FillMeasureLists()
{
    const CAddInSession& session = TheSession();
    const ListControl databases = Databases();
    const std::string selected = databases.Text(databases.Selection());
    const HWND available = Item(IDC_AVAILABLE_MEASURES);
    List(IDC_AVAILABLE_MEASURES).Clear();
    measureNames.clear();
    measureFlags.clear();
    // Clearing a list leaves its width table alone, so the two calls go together wherever a list
    // is emptied.
    ResetWidthTable(available);
    // The list sorts its items, so each carries its place in the session's lists.
    for (size_t i = 0; i < session.measureLabels.size(); ++i)
    {
        List(IDC_AVAILABLE_MEASURES).Add(session.measureLabels[i], static_cast<LPARAM>(i));
        AddItemWidth(available, session.measureLabels[i]);
        // Names and flags are filled up with blanks if the session has fewer of them than labels.
        // All three then share one index, and AddMeasures can look up both with an item's data.
        measureNames.push_back(i < session.measureNames.size() ? session.measureNames[i] : "");
        measureFlags.push_back(i < session.measureFlags.size() ? session.measureFlags[i] : 0);
    }
    RefillChosen(selected);
    EnableItem(IDC_REMOVE_DATABASE_1, true);
    // A caller that wants to keep another index sets it after this call.
    databaseIndex = 0;
    SelectOnly(available, 0);
    EnableItem(IDC_ADD_MEASURE, true);
}

void CForm1::RefillChosen(const std::string& selectedDatabase)
{
    const HWND chosen = Item(IDC_CHOSEN_MEASURES);
    List(IDC_CHOSEN_MEASURES).Clear();
    ResetWidthTable(chosen);
    const CMeasureList& measures = Query().Measures();
    // One item for each measure of the query, in the same order, because RemoveMeasures uses one
    // index for both.
    for (int i = 0; i < measures.GetCount(); ++i)
    {
        std::string text = measures.labels[i];
        // A measure of another database carries that database's name. With Basic selected, Sales
        // from Budget reads "Sales (Budget)", while Sales from Basic stays "Sales".
        if (measures.databases[i] != selectedDatabase)
            text += " (" + measures.databases[i] + ")";
        List(IDC_CHOSEN_MEASURES).Add(text);
        AddItemWidth(chosen, text);
    }
    SendMessageA(chosen, LB_SETSEL, TRUE, 0);
}

void CForm1::OnDatabaseChosen()
{
    const ListControl databases = Databases();
    TheSession().SelectDatabase(databases.Text(databases.Selection()));
    FillMeasureLists();
    // Set last, because FillMeasureLists puts it back to 0.
    databaseIndex = databases.Selection();
}

void CForm1::AttachDatabase()
{
    CAddInSession& session = TheSession();
    if (session.AttachDatabase("", ChangeLogging::Logged))
    {
        const ListControl databases = Databases();
        ListAttachedDatabases(session, databases);
        std::string current;
        session.GetCurrentDatabaseName(current, FALSE);
        databases.Select(std::max(databases.Find(current), 0));
        session.SelectDatabase(databases.Text(databases.Selection()));
        FillMeasureLists();
        databaseIndex = databases.Selection();
    }
    FocusItem(IDC_AVAILABLE_MEASURES);
}

void CForm1::RemoveDatabase()
{
    CAddInSession& session = TheSession();
    const ListControl databases = Databases();
    const int selection = databases.Selection();
    const std::string name = databases.Text(selection);
    if (!name.empty() && session.DetachDatabase(name, queryDoc, ChangeLogging::Logged, 0))
    {
        session.ClearDimensionValueCache();
        // The measures of that database leave the query too, or they would come back with the next refill.
        CMeasureList& measures = Query().Measures();
        // From the end, so that a removal does not shift the entries still to be visited.
        for (int i = measures.GetCount() - 1; i >= 0; --i)
            if (measures.databases[i] == name)
                measures.RemoveAt(i);
        databases.Remove(selection);
        databases.Select(0);
        if (databases.Count() == 0)
        {
            // With no database left to select, FillMeasureLists is not called; the available list,
            // its names, flags and widths are emptied together here.
            List(IDC_AVAILABLE_MEASURES).Clear();
            measureNames.clear();
            measureFlags.clear();
            ResetWidthTable(Item(IDC_AVAILABLE_MEASURES));
            RefillChosen("");
        }
        else
        {
            session.SelectDatabase(databases.Text(0));
            FillMeasureLists();
        }
        if (measures.IsEmpty())
            EnableChoice(false);
    }
    if (databases.Count() == 0)
    {
        EnableItem(IDC_REMOVE_DATABASE_1, false);
        EnableItem(IDC_ADD_MEASURE, false);
        FocusItem(IDC_ATTACH_1);
    }
}

void CForm1::AddMeasures()
{
    const ListControl available = List(IDC_AVAILABLE_MEASURES);
    const ListControl chosen = List(IDC_CHOSEN_MEASURES);
    const ListControl databases = Databases();
    const std::string database = databases.Text(databases.Selection());
    // The selected indexes are copied before the loop, because SelectOnly changes the selection as
    // it goes. The available list loses no items here, so the copied indexes stay right.
    for (const int item : SelectedItems(available.Handle()))
    {
        const std::string label = available.Text(item);
        const auto place = static_cast<size_t>(available.Data(item));
        // A label that is already chosen is passed over. The whole text is compared, so "Sales
        // (Budget)" does not keep "Sales" from being added.
        if (ListHolds(chosen, label) || place >= measureNames.size())
            continue;
        const int added = chosen.Add(label);
        AddItemWidth(chosen.Handle(), label);
        SendMessageA(chosen.Handle(), LB_SETSEL, TRUE, added);
        // Moves the selection to the next item, or to the first after the last: of five items, 3
        // leads to 4, and 4 leads to 0.
        SelectOnly(available.Handle(), item + 1 < available.Count() ? item + 1 : 0);
        Query().Measures().Add(label, measureNames[place], database, measureFlags[place]);
        EnableChoice(true);
    }
}

void CForm1::RemoveMeasures()
{
    const ListControl chosen = List(IDC_CHOSEN_MEASURES);
    const std::vector<int> items = SelectedItems(chosen.Handle());
    // The highest index goes first, so that a removal does not shift those still to come. The
    // width is taken out while the item is still in the list, since RemoveItemWidth gets only its
    // index.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
    {
        RemoveItemWidth(chosen.Handle(), *item);
        chosen.Remove(*item);
        Query().Measures().RemoveAt(*item);
    }
    if (chosen.Count() == 0)
    {
        EnableChoice(false);
        FocusItem(IDC_AVAILABLE_MEASURES);
    }
    SendMessageA(chosen.Handle(), LB_SETSEL, TRUE, 0);
}

bool CForm1::ApplyChosenMeasures()
{
    // With nothing chosen, the query keeps the cube it has.
    if (List(IDC_CHOSEN_MEASURES).Count() == 0)
        return false;
    CQueryDoc& query = Query();
    CAddInSession& session = TheSession();
    CExcelSession status;
    status.ShowStatus(TXT_STATUS_CREATING_CUBE);
    const HostNotReady busy(session);
    query.NewCube();
    bool created = false;
    if (!query.Measures().IsEmpty())
    {
        // By the names the entries keep: two measures may share a label.
        std::string names;
        // The names are joined with line feeds, with none at the end: Sales and Profit give
        // "Sales\nProfit".
        for (const std::string& name : query.Measures().names)
            names += (names.empty() ? "" : "\n") + name;
        created = query.Cube().CreateCube(names);
        if (created)
            query.RefreshDimensions();
    }
    return created;
}

void CForm1::OnNext()
{
    // The result is not looked at; the checks below decide whether the step may close.
    ApplyChosenMeasures();
    Query().CheckSelectionLengths(SelectionLengths::Store);
    if (Query().CheckDimensionCount() && Query().CheckNoEmptyDimension())
        Close(WIZARD_NEXT);
}

void CForm1::OnFinish()
{
    CQueryDoc& query = Query();
    query.Layout().SetStartCellText(startCell);
    ApplyChosenMeasures();
    // When this check fails the dialog stays open, with the start cell and the measures already
    // applied.
    if (!query.CheckDimensionCount())
        return;
    // Finish skips the layout step, so there are no tiles to take a layout from. The query's edge
    // lists are applied instead, as they stand after this refresh.
    query.RefreshDimensions();
    query.Cube().ApplyLayoutLists(query.Edges().AcrossNames(), query.Edges().AcrossCount(), query.Edges().DownNames(),
                                  query.Edges().DownCount(), query.Edges().PageNames(), query.Edges().PageCount());
    Close(IDOK);
}

bool CForm1::OnCommand(int id, int code)
{
    switch (id)
    {
    case IDC_DATABASE_BOX:
        if (code == CBN_SELCHANGE)
            OnDatabaseChosen();
        return true;
    case IDC_AVAILABLE_MEASURES:
        if (code == LBN_DBLCLK)
            AddMeasures();
        return true;
    case IDC_CHOSEN_MEASURES:
        if (code == LBN_DBLCLK)
            RemoveMeasures();
        return true;
    case IDC_ATTACH_1:
        AttachDatabase();
        return true;
    case IDC_REMOVE_DATABASE_1:
        RemoveDatabase();
        return true;
    case IDC_ADD_MEASURE:
        AddMeasures();
        return true;
    case IDC_REMOVE_MEASURE:
        RemoveMeasures();
        return true;
    case IDC_NEXT_1:
        OnNext();
        return true;
    case IDC_BACK_1:
        Close(WIZARD_BACK);
        return true;
    case IDOK:
        OnFinish();
        return true;
    case IDC_HELP_1:
        ShowHelp(HELP_MEASURES_STEP);
        return true;
    default:
        // Cancel has no case above, so it goes to the base class with the other commands.
        return CWizDlg::OnCommand(id, code);
    }
}
