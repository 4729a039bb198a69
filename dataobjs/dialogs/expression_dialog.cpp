/*
 * Runs the modal builder in which a formula is written, named and defined. Choosing a category
 * fills the item list, choosing an item prepares m_insert, and inserting puts that text into the
 * formula at the caret. The dimensions of an object are fetched late: its selection blocks input
 * and starts a timer, whose callback lifts the block and sends the dialog WM_EXPRESSION_LOAD_NEXT.
 * OK passes the texts to the owning dialog, which does the defining, and the builder stays open
 * until that succeeds or the user cancels.
 */
#include "dataobjs/dialogs/expression_dialog.h"

#include <algorithm>

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/errors.h"
#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "include/dataobjs/iterator.h"
#include "support/module.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_CANNOT_GET_OBJECT = 2125;
constexpr UINT MSG_CANNOT_FILL_CATEGORIES = 2133;
constexpr UINT MSG_INDEX_OUT_OF_RANGE = 2134;
constexpr UINT MSG_CANNOT_FILL_ITEMS = 2135;
constexpr UINT MSG_CANNOT_LOAD_TEXT = 2137;
constexpr UINT MSG_CANNOT_REDEFINE = 2140;
constexpr UINT MSG_CANNOT_DEFINE_NEW = 2141;
constexpr UINT MSG_CANNOT_SHOW_DIMENSIONS = 2156;

constexpr UINT IDS_EXPRESSION_DATABASE_LABEL = 5600;
constexpr UINT IDS_EXPRESSION_LABEL = 5601;
constexpr UINT IDS_CATEGORIES_LABEL = 5602;
constexpr UINT IDS_FIXED_NAME_LABEL = 5603;
constexpr UINT IDS_DESCRIPTION_LABEL = 5604;
constexpr UINT IDS_TITLE_NEW_FROM = 5606;
constexpr UINT IDS_TITLE_CHANGE = 5607;
constexpr UINT IDS_TITLE_NEW = 5608;
constexpr UINT IDS_CONFIRM_REPLACE = 5627;
constexpr UINT IDS_NAME_TOO_LONG = 5633;
constexpr UINT IDS_BAD_CHARACTER = 5638;
constexpr UINT IDS_NAME_BEGINS_WITH_DIGIT = 5639;
constexpr UINT IDS_NAME_LABEL = 5640;
constexpr UINT IDS_ITEMS_LABEL = 5642;
constexpr UINT IDS_DIMENSIONS_PREFIX = 5644;

// The label of the name is absent here because its text depends on the mode; ShowTextsOfMode sets
// it.
constexpr std::pair<int, UINT> LABELS[] = {
    {IDC_EXPRESSION_DATABASE_LABEL, IDS_EXPRESSION_DATABASE_LABEL},
    {IDC_FORMULA_LABEL, IDS_EXPRESSION_LABEL},
    {IDC_CATEGORIES_LABEL, IDS_CATEGORIES_LABEL},
    {IDC_DESCRIPTION_LABEL, IDS_DESCRIPTION_LABEL},
    {IDC_LIST_LABEL, IDS_ITEMS_LABEL},
};

// With the location at which the absence of each is reported.
constexpr std::pair<int, WORD> FIELDS[] = {
    {IDC_FORMULA, 9500}, {IDC_MEASURE_NAME, 9501},     {IDC_MEASURE_DESCRIPTION, 9502}, {IDC_CATEGORIES, 9503},
    {IDC_ITEMS, 9504},   {IDC_ITEM_DESCRIPTION, 9505}, {IDC_EXPRESSION_DATABASE, 9506},
};

// Position of the category that is selected at the start, so the table must hold at least three
// entries.
constexpr int FIRST_CATEGORY = 2;
constexpr UINT LOAD_DELAY_MS = 300;
constexpr int LINES_THAT_NEED_SCROLLING = 8;
constexpr int LINES_SCROLLED_BACK = 10;
constexpr size_t LONGEST_NAME = 16;

// There is one expression builder at a time.
struct InputBlock
{
    HWND dialog = nullptr;
    UINT_PTR timer = 0;
    OwnedHook mouse;
    OwnedHook keyboard;
} g_inputBlock;

void ShowCursorOf(const char* id)
{
    SetCursor(LoadCursorA(nullptr, id));
}

// May be called when nothing is blocked. The timer is a bare id and has to be killed by hand,
// while assigning an empty block lets go of both hooks.
void UnblockInput()
{
    if (g_inputBlock.timer)
        KillTimer(nullptr, g_inputBlock.timer);
    g_inputBlock = {};
}

void BlockInput(HWND dialog)
{
    // Ends an earlier wait first, so that at most one timer and one pair of hooks exist.
    UnblockInput();
    // Without a window the system picks the timer id, which is why the returned value is kept for
    // KillTimer. The callback arrives through the message loop, so it cannot run before the dialog
    // is stored below.
    g_inputBlock.timer = SetTimer(nullptr, 0, LOAD_DELAY_MS, CExpression::TimerCallback);
    if (!g_inputBlock.timer)
        return; // nothing would take the hooks away again
    const DWORD thread = GetCurrentThreadId();
    g_inputBlock.dialog = dialog;
    g_inputBlock.mouse.Reset(SetWindowsHookExA(WH_MOUSE, CExpression::UserInputMouseProc, ThisModule(), thread));
    g_inputBlock.keyboard.Reset(
        SetWindowsHookExA(WH_KEYBOARD, CExpression::UserInputKeyboardProc, ThisModule(), thread));
    ShowCursorOf(IDC_WAIT);
}

// 0 for a category of functions.
WORD ObjectTypesOf(CategoryKind kind)
{
    switch (kind)
    {
    case CategoryKind::Dimensions:
        return ITERTYPE_DIMENSION;
    case CategoryKind::Measures:
        // Relations are included here, so a relation is offered under this category as well as
        // under its own.
        return ITERTYPE_FORMULA | ITERTYPE_RELATION | ITERTYPE_VARIABLE;
    case CategoryKind::Relations:
        return ITERTYPE_RELATION;
    default:
        return 0;
    }
}

// What is wrong with the name, for the user; empty when nothing is.
std::string FaultOfName(const std::string& name)
{
    if (name.size() > LONGEST_NAME)
        return ResourceText(IDS_NAME_TOO_LONG);
    if (name[0] >= '0' && name[0] <= '9')
        return ResourceText(IDS_NAME_BEGINS_WITH_DIGIT);
    for (const char c : name)
    {
        if (!IsCharAlphaNumericA(c) && c != '_' && c != '.')
            return FormatMessageText(IDS_BAD_CHARACTER, std::string(1, c));
    }
    return {};
}

// Turns the outcome into whether the builder may close. A refusal gets no further message here,
// because the user has already seen one.
bool IsDefined(CCustomMeasuresDlg::Outcome outcome, UINT failure, WORD location)
{
    if (outcome == CCustomMeasuresDlg::Outcome::Failed)
        ReportError(failure, location);
    return outcome == CCustomMeasuresDlg::Outcome::Defined;
}
} // namespace

CExpression::CExpression(CCustomMeasuresDlg& owner, ExpressionMode mode)
    : CMeasureDialog(IDD_EXPRESSION, owner.Handle()), m_owner(owner), m_mode(mode)
{
}

LRESULT CALLBACK CExpression::UserInputMouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    // A negative code must be passed on untouched. The double-click is let through because the
    // first click on an object already starts the block, and the second must still insert it.
    if (code < 0 || wParam == WM_LBUTTONDBLCLK)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    if (wParam == WM_MOUSEMOVE)
        ShowCursorOf(IDC_WAIT);
    // A nonzero result keeps the message from its window, so clicks made during the wait are
    // dropped and not delayed.
    return TRUE;
}

LRESULT CALLBACK CExpression::UserInputKeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    return code < 0 ? CallNextHookEx(nullptr, code, wParam, lParam) : TRUE;
}

void CALLBACK CExpression::TimerCallback(HWND, UINT, UINT_PTR, DWORD)
{
    // Copied because UnblockInput empties the block. Input is released before the load, and the
    // arrow returns after it, since SendMessageA waits until the dimensions are shown.
    const HWND dialog = g_inputBlock.dialog;
    UnblockInput();
    if (dialog)
        SendMessageA(dialog, WM_EXPRESSION_LOAD_NEXT, 0, 0);
    ShowCursorOf(IDC_ARROW);
}

bool CExpression::IsGreyField(int id) const
{
    return id == IDC_ITEM_DESCRIPTION || (id == IDC_MEASURE_NAME && m_mode == ExpressionMode::Change);
}

IDatabase* CExpression::Database() const
{
    const CCustomMeasuresDlg::DatabaseRecord* record = m_owner.CurrentDatabase();
    return record ? record->database.Get() : nullptr;
}

bool CExpression::OnInitDialog()
{
    CMeasureDialog::OnInitDialog();
    if (!SetUpControls())
    {
        // The builder cannot work without its controls, so it shows the errors itself and ends as
        // if cancelled.
        ShowErrorStack();
        End(IDCANCEL);
        return false;
    }
    ShowTextsOfMode();
    const bool changing = m_mode == ExpressionMode::Change;
    if (changing)
        SetFocus(Item(IDC_FORMULA));
    // Puts the caret behind the existing formula, so that a first insertion is appended to it.
    const int end = GetWindowTextLengthA(Item(IDC_FORMULA));
    SendMessageA(Item(IDC_FORMULA), EM_SETSEL, end, end);
    OnExpressionChange();
    // False tells the dialog manager that the focus has been set here; otherwise it picks the
    // first control itself.
    return !changing;
}

bool CExpression::SetUpControls()
{
    for (const auto& [id, location] : FIELDS)
    {
        // Each field has its own location number, so the error tells which one is missing.
        if (!Item(id))
            return Fail(MSG_MISSING_ITEM, location);
        SetItemFont(id, m_owner.Font());
    }
    for (const auto& [id, text] : LABELS)
        SetItemText(id, ResourceText(text));
    SetUpObjectList(IDC_ITEMS);
    if (!FillCategories())
        return Fail(MSG_CANNOT_FILL_CATEGORIES, 9507);
    if (!m_owner.CurrentDatabase())
        return Fail(MSG_MISSING_ITEM, 9508);
    SetItemText(IDC_EXPRESSION_DATABASE, m_owner.CurrentDatabase()->label);
    return true;
}

// A new measure starts with empty fields. One based on the current measure takes over the formula
// alone, so the user has to supply a name and a description before OK is enabled. A change fills
// in all three.
void CExpression::ShowTextsOfMode()
{
    const CCustomMeasuresDlg::MeasureRecord& measure = m_owner.CurrentMeasure();
    const bool changing = m_mode == ExpressionMode::Change;
    std::string title = ResourceText(changing ? IDS_TITLE_CHANGE : IDS_TITLE_NEW);
    if (m_mode == ExpressionMode::NewFromCurrent)
        title = ResourceText(IDS_TITLE_NEW_FROM) + " '" + measure.description + "'";
    SetWindowTextA(Handle(), title.c_str());
    SetItemText(IDC_NAME_LABEL, ResourceText(changing ? IDS_FIXED_NAME_LABEL : IDS_NAME_LABEL));
    if (m_mode != ExpressionMode::New)
        SetItemText(IDC_FORMULA, measure.formula);
    if (!changing)
        return;
    SetItemText(IDC_MEASURE_NAME, measure.name);
    SetItemText(IDC_MEASURE_DESCRIPTION, measure.description);

    // As a tab stop it would hand the focus back to the description, and Shift+Tab could not get past.
    const HWND name = Item(IDC_MEASURE_NAME);
    SetWindowLongA(name, GWL_STYLE, GetWindowLongA(name, GWL_STYLE) & ~WS_TABSTOP);
}

bool CExpression::FillCategories()
{
    // With two categories the last position is 1 and position 2 does not exist; three are enough.
    if (std::ssize(m_owner.Categories()) <= FIRST_CATEGORY)
        return Fail(MSG_INDEX_OUT_OF_RANGE, 9600);
    for (const Category& category : m_owner.Categories())
    {
        if (List(IDC_CATEGORIES).Add(category.text) < 0)
            return Fail(MSG_CANNOT_ADD_TO_LIST, 9602);
    }
    List(IDC_CATEGORIES).Select(FIRST_CATEGORY);
    // Selecting from code sends no LBN_SELCHANGE, so the items are loaded by a direct call.
    OnCategoryChange();
    return true;
}

void CExpression::OnCategoryChange()
{
    // Forgets the item even when the same category is clicked again, so the next click on any item
    // describes it anew.
    m_item = -1;
    int index = List(IDC_CATEGORIES).Selection();
    if (index == m_category)
        return;
    const HostNotReady busy;
    SetItemText(IDC_ITEM_DESCRIPTION, "");
    if (index < 0 || index >= std::ssize(m_owner.Categories()))
        return ReportError(MSG_INDEX_OUT_OF_RANGE, 9520);
    if (m_owner.Categories()[index].kind == CategoryKind::Separator)
    {
        // A separator cannot stay selected, so the selection moves on in the direction of travel.
        // With a separator at 5, coming from 7 leads to 4 and coming from 3 leads to 6. At
        // position 0 the step goes down the list.
        index += m_category >= index && index != 0 ? -1 : 1;
        List(IDC_CATEGORIES).Select(index);
    }
    if (!LoadCategory(index))
        ReportError(MSG_CANNOT_FILL_ITEMS, 9522);
}

bool CExpression::LoadCategory(int index)
{
    // Stored before anything is loaded, so after a failure the same category is not tried again
    // until another has been chosen.
    m_category = index;
    m_kind = m_owner.Categories()[index].kind;
    m_insert = {};
    // Cancels a pending load of dimensions, which would otherwise look up an object that is no
    // longer selected and append to the wrong description.
    UnblockInput();
    List(IDC_ITEMS).Clear();
    const WORD types = ObjectTypesOf(m_kind);
    if (!(types ? LoadObjects(types) : LoadFunctions()))
        return false;
    List(IDC_ITEMS).Select(0);
    OnItemChange();
    return true;
}

bool CExpression::LoadObjects(WORD types)
{
    const ListedObjects objects = ListUserObjects(Database(), types, {9611, 9612, 9613, 9614});
    return objects && AddObjects(IDC_ITEMS, *objects, 9615);
}

bool CExpression::LoadFunctions()
{
    const std::vector<FunctionItem>& functions = m_owner.Functions();
    for (size_t i = 0; i < functions.size(); ++i)
    {
        // The list leaves out functions, so its positions do not match those in Functions(). Each
        // item therefore carries the index: if functions 0 and 3 belong, the two items hold 0 and
        // 3.
        if (BelongsTo(functions[i], m_kind, m_owner.RestrictedWords()) &&
            List(IDC_ITEMS).Add(ListedName(functions[i]), static_cast<LPARAM>(i)) < 0)
            return Fail(MSG_CANNOT_ADD_TO_LIST, 9617);
    }
    return true;
}

void CExpression::OnItemChange()
{
    const int selection = List(IDC_ITEMS).Selection();
    if (selection < 0 || selection == m_item)
        return;
    m_item = selection;
    if (ObjectTypesOf(m_kind))
        DescribeObject();
    else
        DescribeFunction();
}

void CExpression::DescribeObject()
{
    const ListedObject object = ObjectAt(IDC_ITEMS, m_item);
    m_insert = {object.name};
    SetItemText(IDC_ITEM_DESCRIPTION, object.name + "  -  " + object.description);
    // Last step, because the timer will append the dimensions to the description just shown.
    BlockInput(Handle());
}

void CExpression::DescribeFunction()
{
    // Emptied first, so that after an error Insert does nothing instead of adding the previous
    // item.
    m_insert = {};
    const size_t index = List(IDC_ITEMS).Data(m_item);
    // A negative answer from the list becomes a huge unsigned number and is caught here as well.
    if (index >= m_owner.Functions().size())
        return ReportError(MSG_INDEX_OUT_OF_RANGE, 9540);
    const FunctionItem& function = m_owner.Functions()[index];
    const std::optional<InsertText> filled = FillPlaceholders(function.pattern);
    if (!filled)
        return ReportError(MSG_CANNOT_LOAD_TEXT, 9543);
    m_insert = *filled;
    SetItemText(IDC_ITEM_DESCRIPTION, m_insert.text + "\r\n" + function.description);
}

std::optional<std::string> CExpression::DimensionsOfSelectedObject()
{
    IComponent* object = nullptr;
    if (!Database())
        PushError(MSG_MISSING_ITEM, 9640);
    else if (!Database()->GetObject(m_insert.text.c_str(), &object) || !object)
        PushError(MSG_CANNOT_GET_OBJECT, 9643);
    else
        return DescribeDimensions(ComPtr<IComponent>::Share(object).Get(), {9646, 9647, 9648, 9649});
    return std::nullopt;
}

void CExpression::LoadDimensions()
{
    const std::optional<std::string> dimensions = DimensionsOfSelectedObject();
    if (!dimensions)
        return ReportError(MSG_CANNOT_SHOW_DIMENSIONS, 9541);
    // Appends to what the field shows, so it must run once for each selection.
    SetItemText(IDC_ITEM_DESCRIPTION,
                ItemText(IDC_ITEM_DESCRIPTION) + "\r\n" + ResourceText(IDS_DIMENSIONS_PREFIX) + *dimensions);
}

void CExpression::OnInsert()
{
    if (m_insert.text.empty())
        return;
    const HWND edit = Item(IDC_FORMULA);
    DWORD oldStart = 0;
    // The start of the selection is needed later, because the replacement moves the caret. Any
    // selected text, such as a placeholder from the last insertion, gets replaced.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&oldStart), 0);
    const std::string text = m_insert.text + ' ';
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);

    // The blank after a placeholder is selected with it, because the next insertion brings its own.
    const size_t start = oldStart + (m_insert.placeholderLength ? m_insert.placeholderStart : text.size());
    const size_t end = m_insert.placeholderLength ? start + m_insert.placeholderLength + 1 : start;
    SendMessageA(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    OnExpressionChange();
}

// CheckName relies on this for a name that is not empty. Blanks count as text.
void CExpression::UpdateOkButton()
{
    EnableItem(IDOK, !ItemText(IDC_MEASURE_NAME).empty() && !ItemText(IDC_MEASURE_DESCRIPTION).empty() &&
                         !ItemText(IDC_FORMULA).empty());
}

void CExpression::OnExpressionChange()
{
    UpdateOkButton();
    const bool scrolls = FormulaLineCount() >= LINES_THAT_NEED_SCROLLING;
    ShowFormulaScrollBar(scrolls);
    // Without a scroll bar the user could not reach lines above the visible part. The text has at
    // most seven lines here, so going back ten reaches the top, where the control stops.
    if (!scrolls && SendMessageA(Item(IDC_FORMULA), EM_GETFIRSTVISIBLELINE, 0, 0) != 0)
        SendMessageA(Item(IDC_FORMULA), EM_LINESCROLL, 0, -LINES_SCROLLED_BACK);
}

std::string CExpression::ReadExpression() const
{
    // While this is on, the control returns its text with a soft line break wherever it wraps a
    // line. The text is read before the guard switches it off again, so other readers of the field
    // get it without those breaks.
    SendMessageA(Item(IDC_FORMULA), EM_FMTLINES, TRUE, 0);
    const ScopeExit restore([this] { SendMessageA(Item(IDC_FORMULA), EM_FMTLINES, FALSE, 0); });
    return ItemText(IDC_FORMULA);
}

bool CExpression::CheckName(const std::string& name)
{
    const std::string fault = FaultOfName(name);
    if (fault.empty())
        return true;
    HostMessageBox(fault.c_str(), 0, MB_OK | MB_ICONEXCLAMATION, {}, Handle());
    FocusItem(IDC_MEASURE_NAME);
    return false;
}

// The location tells the two callers apart: 9630 for a change, 9637 for a new measure that
// replaces an existing one. If the user stops at a reserved word, nothing is sent to the server.
bool CExpression::Redefine(const std::string& description, const std::string& expression, WORD location)
{
    return m_owner.CheckReservedWords(expression, false, Handle()) &&
           IsDefined(m_owner.RedefineMeasure(description, expression), MSG_CANNOT_REDEFINE, location);
}

bool CExpression::DefineUnderName(const std::string& name, const std::string& description,
                                  const std::string& expression)
{
    // Fetched anew instead of taken from the owner's list box, so the name is compared with the
    // measures as they are now.
    const ListedObjects measures = ListCustomMeasures(Database(), {9631, 9633, 9634, 9635});
    if (!measures)
    {
        ShowErrorStack();
        return false;
    }
    if (std::ranges::count(*measures, name, &ListedObject::name) == 0)
        return m_owner.CheckReservedWords(expression, true, Handle()) &&
               IsDefined(m_owner.DefineNewMeasure(name, description, expression), MSG_CANNOT_DEFINE_NEW, 9638);

    const std::string question = FormatMessageText(IDS_CONFIRM_REPLACE, name);
    if (HostMessageBox(question.c_str(), 0, MB_YESNO | MB_ICONQUESTION, {}, Handle()) != IDYES)
        return false;
    // RedefineMeasure takes the name from the owner's current record, so the measure to be
    // replaced must be made current first. It stays selected there even if the redefinition is
    // then called off.
    if (m_owner.SelectMeasure(name))
        return Redefine(description, expression, 9637);
    ReportError(MSG_NO_SELECTION, 9636);
    return false;
}

void CExpression::OnOK()
{
    const HostNotReady busy;
    const std::string name = ItemText(IDC_MEASURE_NAME);
    const std::string description = ItemText(IDC_MEASURE_DESCRIPTION);
    const std::string expression = ReadExpression();

    bool done = false;
    if (m_mode == ExpressionMode::Change)
    {
        const CCustomMeasuresDlg::MeasureRecord& old = m_owner.CurrentMeasure();
        // Unchanged texts close the builder without a call to the server. The reference to the old
        // record is not used after Redefine, which may replace its contents.
        done = (expression == old.formula && description == old.description) || Redefine(description, expression, 9630);
    }
    else
        done = CheckName(name) && DefineUnderName(name, description, expression);
    if (done)
        End(IDOK);
}

bool CExpression::OnCommand(int id, int code)
{
    if (id == IDC_CATEGORIES && code == LBN_SELCHANGE)
        OnCategoryChange();
    else if (id == IDC_ITEMS && code == LBN_SELCHANGE)
        OnItemChange();
    else if ((id == IDC_ITEMS && code == LBN_DBLCLK) || (id == IDC_INSERT && code == BN_CLICKED))
        OnInsert();
    else if (id == IDC_ITEM_DESCRIPTION && code == EN_SETFOCUS)
        SetFocus(Item(IsItemEnabled(IDOK) ? IDOK : IDCANCEL));
    else if (id == IDC_MEASURE_NAME && code == EN_SETFOCUS && IsGreyField(id))
        SetFocus(Item(IDC_MEASURE_DESCRIPTION));
    else if ((id == IDC_MEASURE_NAME || id == IDC_MEASURE_DESCRIPTION) && code == EN_CHANGE)
        UpdateOkButton();
    else if (id == IDC_FORMULA && code == EN_CHANGE)
        OnExpressionChange();
    else
        return CMeasureDialog::OnCommand(id, code);
    return true;
}

std::optional<LRESULT> CExpression::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_EXPRESSION_LOAD_NEXT)
        return CMeasureDialog::OnMessage(message, wParam, lParam);
    // With a button's id it does come from the dialog manager, and asks for nothing here.
    if (wParam == 0)
        LoadDimensions();
    return 0;
}

void CExpression::OnDestroy()
{
    // If the builder closes during the wait, the hooks would go on swallowing the input of the
    // whole thread and the timer would send to a window that is gone.
    UnblockInput();
    CMeasureDialog::OnDestroy();
}
