/*
 * Runs the dialog that lists the custom measures of one database at a time and lets the user
 * delete them or open the expression builder. A change of selection flows downwards: the database
 * fills the measure list, the list position picks the measure, LoadMeasure fetches its record, and
 * ShowMeasure sets fields and buttons from that record. m_nCurDatabase, m_nCurMeasure and
 * m_CurMeasure hold this state and must move together. The builder works on the same state through
 * Define, which reloads list and record after the server has accepted a measure. When the window
 * goes, the application is notified if anything was changed.
 */
#include "dataobjs/dialogs/custom_measures_dialog.h"

#include <algorithm>

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/dialogs/expression_dialog.h"
#include "dataobjs/errors.h"
#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "framework/framework.h"
#include "include/dataobjs/measure.h"
#include "standins/vnlocale/vnlocale.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_CANNOT_START_DIALOG = 2107;
constexpr UINT MSG_CANNOT_LIST_DATABASES = 2110;
constexpr UINT MSG_CANNOT_LOAD_CATEGORIES = 2111;
constexpr UINT MSG_CANNOT_LOAD_FUNCTIONS = 2112;
constexpr UINT MSG_CANNOT_LIST_MEASURES = 2114;
constexpr UINT MSG_CANNOT_DELETE_MEASURE = 2116;
constexpr UINT MSG_CANNOT_LOAD_MEASURE = 2117;
constexpr UINT MSG_CANNOT_SET_PROPERTY = 2121;
constexpr UINT MSG_NO_ENVIRONMENT = 2128;
constexpr UINT MSG_NO_APPLICATION = 2129;
constexpr UINT MSG_NO_DICTIONARY = 2130;
constexpr UINT MSG_CANNOT_CREATE_FORMULA = 2131;
constexpr UINT MSG_CANNOT_REFILL_MEASURES = 2139;

constexpr UINT IDS_RESERVED_WORD_IN_NEW = 5566; // each is the first of three pieces
constexpr UINT IDS_RESERVED_WORD_IN_CHANGED = 5569;
constexpr UINT IDS_MEASURES_LABEL = 5605;
constexpr UINT IDS_DATABASE_LABEL = 5609;
constexpr UINT IDS_CONFIRM_DELETE = 5626;
constexpr UINT IDS_FORMULA_LABEL = 5641;

constexpr DWORD HELP_CUSTOM_MEASURES = 3019;
constexpr DWORD HELP_EXPRESSION = 3020;
constexpr int SMALL_FONT_HEIGHT = -8;
constexpr int FORMULA_LINES_SHOWN = 5;

bool AskYesNo(const std::string& question, HWND owner)
{
    return HostMessageBox(question.c_str(), 0, MB_YESNO | MB_ICONQUESTION, {}, owner) == IDYES;
}
} // namespace

BOOL WINAPI ShowCustomMeasures(int noDelete, const char* database)
{
    // Only the low 16 bits of the argument count: 0x10000 becomes 0 and leaves deletion available.
    CCustomMeasuresDlg dialog(static_cast<short>(noDelete) != 0, std::string(TextOrEmpty(database)));
    dialog.DoModalEx(HELP_CUSTOM_MEASURES);
    return dialog.HasChanged();
}

CCustomMeasuresDlg::CCustomMeasuresDlg(bool noDelete, std::string database)
    : CMeasureDialog(IDD_CUSTOM_MEASURES), m_strDatabase(std::move(database)), m_nNoDelete(noDelete)
{
}

// The index is the position in the combo box, used unchanged for m_arrDatabases, so both must keep
// the same order. Before the first selection it is -1, which gives null.
const CCustomMeasuresDlg::DatabaseRecord* CCustomMeasuresDlg::CurrentDatabase() const
{
    return m_nCurDatabase >= 0 && m_nCurDatabase < std::ssize(m_arrDatabases) ? &m_arrDatabases[m_nCurDatabase]
                                                                              : nullptr;
}

std::span<const std::string> CCustomMeasuresDlg::RestrictedWords() const
{
    return m_bContextDb ? std::span(m_arrReserved) : std::span<const std::string>();
}

bool CCustomMeasuresDlg::IsGreyField(int id) const
{
    return id == IDC_FORMULA || id == IDC_DIMENSIONS;
}

// GetDictionary has to come before FillDatabaseCombo, which reads the databases from
// m_pDictionary. ShowMeasure runs first with an empty record, so the measure buttons are already
// disabled if a later step fails.
bool CCustomMeasuresDlg::OnInitDialog()
{
    CMeasureDialog::OnInitDialog();
    SetItemText(IDC_DATABASE_LABEL, ResourceText(IDS_DATABASE_LABEL));
    SetItemText(IDC_LIST_LABEL, ResourceText(IDS_MEASURES_LABEL));
    SetItemText(IDC_FORMULA_LABEL, ResourceText(IDS_FORMULA_LABEL));
    ShowMeasure();
    if (!GetDictionary())
        return Fail(MSG_CANNOT_START_DIALOG, 9000);

    SetSmallFont();
    ShowItem(IDC_MEASURE_DELETE, !m_nNoDelete);
    SetUpObjectList(IDC_MEASURES);
    if (!FillDatabaseCombo())
        return Fail(MSG_CANNOT_LIST_DATABASES, 9001);
    m_arrReserved = LoadReservedWords();
    m_arrCodes = BuildCodeTable();
    // One category without a text is enough to reject the whole table.
    if (std::ranges::any_of(m_arrCodes, &std::string::empty, &Category::text))
        return Fail(MSG_CANNOT_LOAD_CATEGORIES, 9002);
    m_arrFunctions = LoadFunctionTable();
    return !m_arrFunctions.empty() || Fail(MSG_CANNOT_LOAD_FUNCTIONS, 9003);
}

// Keeps the application pointer as soon as it is known, before the dictionary is asked for.
// OnDestroy relies on that pointer alone, so it may be set although this method failed.
bool CCustomMeasuresDlg::GetDictionary()
{
    IEnvironment* environment = HostEnvironment();
    if (!environment)
        return Fail(MSG_NO_ENVIRONMENT, 9010);
    if (!environment->GetApplication(&m_pHostApp))
        return Fail(MSG_NO_APPLICATION, 9011);
    IComponent* dictionary = nullptr;
    if (!m_pHostApp->GetDataDictionary(&dictionary))
        return Fail(MSG_NO_DICTIONARY, 9012);
    m_pDictionary = QueryAs<IDataDictionary>(dictionary);
    return m_pDictionary || Fail(MSG_MISSING_INTERFACE, 9013);
}

void CCustomMeasuresDlg::SetSmallFont()
{
    LOGFONTA font{};
    if (!INTGetLogFont(INTFONT_DIALOG, &font))
        return;
    // A negative height asks for the height of the characters and not of the line cell, so -8
    // means characters 8 units high.
    font.lfHeight = SMALL_FONT_HEIGHT;
    // The font is a member because controls do not own the font they are given. The expression
    // builder uses the same handle through Font().
    m_font.Reset(CreateFontIndirectA(&font));
    for (const int id : {IDC_DATABASES, IDC_DIMENSIONS, IDC_MEASURES, IDC_FORMULA})
        SetItemFont(id, m_font.Get());
}

bool CCustomMeasuresDlg::FillDatabaseCombo()
{
    // The database given to the constructor comes first; the current one is asked for only when
    // that name is empty.
    std::string wanted = m_strDatabase;
    if (IComponent* current = nullptr; wanted.empty() && m_pDictionary->GetCurrentDatabase(&current))
        wanted = CompString(current, OBJPROP_NAME);
    IComponent* list = nullptr;
    if (!m_pDictionary->GetDatabaseList(&list))
        return false;

    const ListControl combo = List(IDC_DATABASES);
    // If no name matches the wanted one, the first entry stays selected.
    int selected = 0;
    for (IComponent* child : CompChildren(list))
    {
        if (!CompLong(child, DBPROP_ATTACHED) || !CompLong(child, DBPROP_LISTED))
            continue;
        const std::string name = CompString(child, OBJPROP_NAME);
        const std::string description = CompString(child, OBJPROP_DESCRIPTION);
        // A database SALES described as "Yearly figures" is labelled "Yearly figures (SALES)";
        // without a description the label is just "SALES".
        DatabaseRecord record{name, description.empty() ? name : description + " (" + name + ")",
                              QueryAs<IDatabase>(child)};
        if (!record.database)
            return Fail(MSG_MISSING_INTERFACE, 9020);
        const int item = combo.Add(record.label);
        if (item < 0)
            return Fail(MSG_CANNOT_ADD_TO_LIST, 9021);
        if (EqualsNoCase(name, wanted))
            selected = item;
        m_arrDatabases.push_back(std::move(record));
    }
    // Having no database to list is not a failure: the index stays -1, so New remains disabled and
    // the dialog opens empty.
    if (!m_arrDatabases.empty())
    {
        combo.Select(selected);
        // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called directly.
        OnDatabaseChange();
    }
    return true;
}

void CCustomMeasuresDlg::OnDatabaseChange()
{
    m_nCurDatabase = List(IDC_DATABASES).Selection();
    // The old measure is emptied and taken off the screen before the list is fetched, so nothing
    // of the previous database stays visible if that fails.
    m_CurMeasure = {};
    ShowMeasure();
    if (!CurrentDatabase())
        return ReportError(MSG_NO_SELECTION, 9030);

    const HostNotReady busy;
    if (!FillMeasureList())
        ReportError(MSG_CANNOT_LIST_MEASURES, 9031);
    // FillMeasureList has set m_nCurMeasure to -1, so item 0 counts as a change and gets loaded.
    // In an empty list nothing is selected and OnMeasureSelChange returns early.
    List(IDC_MEASURES).Select(0);
    OnMeasureSelChange();
    // Decides from here on whether RestrictedWords hands out the reserved words or an empty span.
    m_bContextDb = CurrentDatabase()->database->IsReferencedByContext();
}

// Resets the position even when it fails, but leaves m_CurMeasure as it was. The caller must load
// or empty that record afterwards, or it will describe a measure that is no longer selected.
bool CCustomMeasuresDlg::FillMeasureList()
{
    List(IDC_MEASURES).Clear();
    m_nCurMeasure = -1;
    const ListedObjects measures = ListCustomMeasures(CurrentDatabase()->database.Get(), {9040, 9041, 9042, 9043});
    return measures && AddObjects(IDC_MEASURES, *measures, 9044);
}

// Selects the named measure without loading it; Define calls LoadMeasure for that. A list that was
// read but lacks the name also counts as a failure.
bool CCustomMeasuresDlg::RefillMeasureList(const std::string& name)
{
    if (!FillMeasureList())
        return false;
    m_nCurMeasure = FindMeasure(name);
    List(IDC_MEASURES).Select(m_nCurMeasure);
    return m_nCurMeasure >= 0;
}

int CCustomMeasuresDlg::FindMeasure(const std::string& name) const
{
    // The server may list a name in capitals that was typed in small letters.
    for (int item = 0, count = List(IDC_MEASURES).Count(); item < count; ++item)
    {
        if (EqualsNoCase(ObjectAt(IDC_MEASURES, item).name, name))
            return item;
    }
    return -1;
}

// If the measure is already the current one, OnMeasureSelChange does nothing and the record stays.
// That is why the answer comes from the object in the record and not from whether something was
// loaded.
bool CCustomMeasuresDlg::SelectMeasure(const std::string& name)
{
    const int item = FindMeasure(name);
    if (item < 0)
        return false;
    List(IDC_MEASURES).Select(item);
    OnMeasureSelChange();
    return static_cast<bool>(m_CurMeasure.object);
}

void CCustomMeasuresDlg::OnMeasureSelChange()
{
    const int selection = List(IDC_MEASURES).Selection();
    if (selection == m_nCurMeasure)
        return;
    // LoadMeasure reads this position, so it has to be stored first.
    m_nCurMeasure = selection;
    const HostNotReady busy;
    const bool loaded = LoadMeasure();
    // Shown before the error is reported, so that fields and buttons already match the emptied
    // record while the user reads the message.
    ShowMeasure();
    if (!loaded)
        ReportError(MSG_CANNOT_LOAD_MEASURE, 9050);
}

bool CCustomMeasuresDlg::LoadMeasure()
{
    // After a failure no button may act on the measure that was selected before.
    m_CurMeasure = {};
    // No selection is a valid state: the record stays empty and the call succeeds.
    if (m_nCurMeasure < 0)
        return true;
    const std::string name = ObjectAt(IDC_MEASURES, m_nCurMeasure).name;
    IComponent* lent = nullptr;
    if (!CurrentDatabase()->database->GetObject(name.c_str(), &lent))
        return false;

    // The dictionary lets go of the object as soon as another is fetched.
    const ComPtr<IComponent> object = ComPtr<IComponent>::Share(lent);
    const std::optional<std::string> dimensions = DescribeDimensions(lent, {9060, 9061, 9062, 9063});
    if (!dimensions)
        return false;
    // The record is filled in one step after every fetch has succeeded, so it is either complete
    // or empty, and its object tells which.
    m_CurMeasure = {name, CompString(lent, OBJPROP_DESCRIPTION), CompString(lent, FORMPROP_DEFINITION), *dimensions,
                    object};
    return true;
}

// Derives the whole state of the buttons from the two current records, so it must be called after
// each change to them. The scroll bar depends on the text just set: five lines do without it, six
// need it.
void CCustomMeasuresDlg::ShowMeasure()
{
    SetItemText(IDC_FORMULA, m_CurMeasure.formula);
    SetItemText(IDC_DIMENSIONS, m_CurMeasure.dimensions);
    ShowFormulaScrollBar(FormulaLineCount() > FORMULA_LINES_SHOWN);
    EnableItem(IDC_MEASURE_NEW, CurrentDatabase() != nullptr);
    for (const int id : {IDC_MEASURE_COPY, IDC_MEASURE_EDIT, IDC_MEASURE_DELETE})
        EnableItem(id, static_cast<bool>(m_CurMeasure.object));
}

void CCustomMeasuresDlg::OpenExpressionBuilder(ExpressionMode mode)
{
    // The disabled buttons do not cover this case, because a double-click in the list comes here
    // too.
    if (mode != ExpressionMode::New && !m_CurMeasure.object)
        return;
    if (CExpression(*this, mode).DoModalEx(HELP_EXPRESSION) == IDOK)
        m_bChanged = true;
    // Needed after a cancelled builder as well, since an attempt to define a measure may have
    // replaced or emptied the record.
    ShowMeasure();
}

// Describes the measure in a fresh formula object and lets that object define it on the server.
// Failures before the server's answer leave list and record untouched; later ones may not, but by
// then m_bChanged is set.
CCustomMeasuresDlg::Outcome CCustomMeasuresDlg::Define(const std::string& name, const std::string& description,
                                                       const std::string& formula, bool replace)
{
    const auto failed = [](UINT message, WORD location) {
        PushError(message, location);
        return Outcome::Failed;
    };
    const ComPtr<IComponent> object = CompCreate(CLASSID_FORMULA);
    if (!object)
        return failed(MSG_CANNOT_CREATE_FORMULA, 9100);
    const ComPtr<IFormula> definition = QueryAs<IFormula>(object.Get());
    if (!definition)
        return failed(MSG_MISSING_INTERFACE, 9101);
    if (!CurrentDatabase())
        return failed(MSG_MISSING_ITEM, 9102);
    if (!CompSetString(object.Get(), OBJPROP_NAME, name) ||
        !CompSetString(object.Get(), OBJPROP_DESCRIPTION, description) ||
        !CompSetString(object.Get(), FORMPROP_DEFINITION, formula) ||
        !CompSetString(object.Get(), OBJPROP_DATABASE, CurrentDatabase()->name))
        return failed(MSG_CANNOT_SET_PROPERTY, 9103);
    if (!definition->Define(replace))
        return Outcome::Refused;

    // The server has the measure now, whatever becomes of the list.
    m_bChanged = true;
    // A new measure adds an entry and a new description may alter one, whereas a changed formula
    // alone leaves the list valid. The comparison needs the old description, so it has to come
    // before LoadMeasure.
    const bool listIsStale = !replace || description != m_CurMeasure.description;
    if (listIsStale && !RefillMeasureList(name))
    {
        // The list may have been cleared by now, so the old record would no longer belong to a
        // selected item.
        m_CurMeasure = {};
        return failed(MSG_CANNOT_REFILL_MEASURES, 9104);
    }
    // Reads the measure back through m_nCurMeasure, which RefillMeasureList has moved to the new
    // entry or which still points at the redefined one.
    return LoadMeasure() ? Outcome::Defined : failed(MSG_CANNOT_LOAD_MEASURE, 9105);
}

CCustomMeasuresDlg::Outcome CCustomMeasuresDlg::DefineNewMeasure(const std::string& name,
                                                                 const std::string& description,
                                                                 const std::string& formula)
{
    return Define(name, description, formula, false);
}

CCustomMeasuresDlg::Outcome CCustomMeasuresDlg::RedefineMeasure(const std::string& description,
                                                                const std::string& formula)
{
    const std::string name = m_CurMeasure.name; // the record is loaded anew on the way
    return Define(name, description, formula, true);
}

void CCustomMeasuresDlg::OnDeleteMeasure()
{
    if (!m_CurMeasure.object || !AskYesNo(ResourceText(IDS_CONFIRM_DELETE), Handle()))
        return;
    const HostNotReady busy;
    if (!DeleteMeasure())
        ReportError(MSG_CANNOT_DELETE_MEASURE, 9110);
    ShowMeasure();
    // With nothing left to act on, ShowMeasure has disabled the Delete button that may hold the
    // focus, so the focus moves to New.
    if (!m_CurMeasure.object)
        FocusItem(IDC_MEASURE_NEW);
}

bool CCustomMeasuresDlg::DeleteMeasure()
{
    const ComPtr<IFormula> formula = QueryAs<IFormula>(m_CurMeasure.object.Get());
    if (!formula)
        return Fail(MSG_MISSING_INTERFACE, 9120);
    // Name and position are copied because refilling the list resets the position, and
    // SelectMeasure replaces the record.
    const std::string name = m_CurMeasure.name;
    const int item = m_nCurMeasure;
    const ListControl list = List(IDC_MEASURES);

    // Delete also answers FALSE for a measure of which this client held no copy, so then the server's list decides.
    if (formula->Delete())
        list.Remove(item);
    else if (!FillMeasureList())
    {
        m_CurMeasure = {};
        return false;
    }
    else if (FindMeasure(name) >= 0)
    {
        // The measure still exists, so it is selected and loaded again before the failure is
        // passed to the caller.
        SelectMeasure(name);
        return false;
    }

    m_bChanged = true;
    // Keeps the selection near the deleted entry. Of five items, deleting number 4 gives min(4, 3)
    // = 3, and deleting number 1 stays at 1. Deleting the only one gives min(0, -1) = -1, for
    // which LoadMeasure empties the record.
    m_nCurMeasure = std::min(item, list.Count() - 1);
    list.Select(m_nCurMeasure);
    return LoadMeasure() || Fail(MSG_CANNOT_LOAD_MEASURE, 9121);
}

bool CCustomMeasuresDlg::CheckReservedWords(const std::string& text, bool isNew, HWND owner) const
{
    const std::string upper = ToUpper(text);
    for (const std::string& word : RestrictedWords())
    {
        // The text is in capitals here, so the words must be too. This is a plain substring
        // search: a word AB would also be found in TABLE.
        if (upper.find(word) == std::string::npos)
            continue;
        const UINT first = isNew ? IDS_RESERVED_WORD_IN_NEW : IDS_RESERVED_WORD_IN_CHANGED;
        // For a new measure the pieces are 5566, 5567 and 5568, for a changed one 5569, 5570 and
        // 5571. Joined, they make the format that takes the word.
        const std::string question = ResourceText(first) + ResourceText(first + 1) + ResourceText(first + 2);
        return AskYesNo(Format(question.c_str(), word.c_str()), owner);
    }
    return true;
}

bool CCustomMeasuresDlg::OnButton(int id)
{
    if (id == IDC_MEASURE_NEW)
        OpenExpressionBuilder(ExpressionMode::New);
    else if (id == IDC_MEASURE_COPY)
        OpenExpressionBuilder(ExpressionMode::NewFromCurrent);
    else if (id == IDC_MEASURE_EDIT)
        OpenExpressionBuilder(ExpressionMode::Change);
    else if (id == IDC_MEASURE_DELETE)
        OnDeleteMeasure();
    else if (id == IDC_MEASURES_CLOSE)
        OnCancel();
    else
        return false;
    return true;
}

bool CCustomMeasuresDlg::OnCommand(int id, int code)
{
    if (id == IDC_DATABASES && code == CBN_SELCHANGE)
        OnDatabaseChange();
    else if (id == IDC_MEASURES && code == LBN_SELCHANGE)
        OnMeasureSelChange();
    else if (id == IDC_MEASURES && code == LBN_DBLCLK)
        OpenExpressionBuilder(ExpressionMode::Change);
    else if (IsGreyField(id) && code == EN_SETFOCUS)
        FocusItem(IDC_MEASURES_CLOSE);
    else
        return (code == BN_CLICKED && OnButton(id)) || CMeasureDialog::OnCommand(id, code);
    return true;
}

void CCustomMeasuresDlg::OnDestroy()
{
    CMeasureDialog::OnDestroy();
    // The application is notified once per dialog, however many measures were changed, and not at
    // all if GetDictionary never obtained it.
    if (!m_bChanged || !m_pHostApp)
        return;
    EventRecord event{};
    event.event = EVENT_NOTIFICATION;
    event.value = EVENTKIND_MEASURES_CHANGED;
    m_pHostApp->Notify(&event);
}
