/*
 * Builds the add-in's menu and its Help items from two constant tables and has Excel add them to
 * the worksheet menu bar or take them off again. MenuArray turns a table into the array of cells
 * that Excel's menu functions read. Excel is later asked for the menu and the items by their
 * texts, so removal has to load the same texts that were used for adding. The last function looks
 * at the same menu from the Windows side, through its handle, to get a command id that can be
 * posted to Excel's window.
 */
#include "sheet/base/addin/menus.h"

#include <deque>
#include <span>
#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/language.h"

namespace
{

constexpr int WORKSHEET_BAR = 1;
constexpr int MENU_POSITION = 9;
constexpr WORD MENU_COLUMNS = 5;
constexpr size_t ITEM_LENGTH = 48;
constexpr size_t HINT_LENGTH = 98;

struct MenuItem
{
    UINT textId;
    const char* builtInText;
    const char* command;
    UINT hintId;
    const char* builtInHint;

    std::string Text() const { return LoadText(textId, builtInText, ITEM_LENGTH); }
};

// Excel draws an item whose text is a single hyphen as a dividing line.
constexpr MenuItem SEPARATOR{0, "-", "", 0, ""};

// The first row is the menu's own title.
constexpr MenuItem MENU[] = {
    {TXT_MENU_TITLE, "V&antrel", "", TXT_HINT_MENU, ""},
    {TXT_MENU_WIZARD, "&Run Vantrel Wizard...", "fShowDialog", TXT_HINT_WIZARD,
     "Run the Vantrel Wizard to create tables"},
    SEPARATOR,
    {TXT_MENU_REFRESH, "R&efresh", "fRefreshData", TXT_HINT_REFRESH, "Refresh the data for the current query table"},
    SEPARATOR,
    {TXT_MENU_WRITE, "&Write", "fUpdate", TXT_HINT_WRITE, "Write worksheet changes to database"},
    {TXT_MENU_COMMIT, "&Commit", "fCommit", TXT_HINT_COMMIT, "Make changes written to database permanent"},
    {TXT_MENU_ROLLBACK, "Roll&back", "fRollback", TXT_HINT_ROLLBACK, "Undo non-committed changes written to database"},
    SEPARATOR,
    {TXT_MENU_SELECTOR, "&Selector...", "fSelector", TXT_HINT_SELECTOR, "Change selections on a query dimension"},
    {TXT_MENU_ROTATE, "R&otate...", "fRotate", TXT_HINT_ROTATE, "Reorient the dimensions of the query"},
    {TXT_MENU_DRILL, "Dr&ill...", "fDrill", TXT_HINT_DRILL, "Drill to expand or collapse dimension values"},
    {TXT_MENU_DELETE, "&Delete", "fDeleteQuery", TXT_HINT_DELETE, "Delete a query"},
    SEPARATOR,
    {TXT_MENU_DELETE_ROW, "De&lete Data Row", "fDeleteDataRow", TXT_HINT_DELETE_ROW,
     "Delete selected Excel row or rows and track by dimension label"},
    {TXT_MENU_DELETE_COLUMN, "Delete Data Co&lumn", "fDeleteDataCol", TXT_HINT_DELETE_COLUMN,
     "Delete selected Excel column or columns and track by dimension label"},
    SEPARATOR,
    {TXT_MENU_DATABASE, "Da&tabase...", "fDatabase", TXT_HINT_DATABASE, "Attach or remove databases"},
    SEPARATOR,
    {TXT_MENU_OPTIONS, "O&ptions...", "fOptions", TXT_HINT_OPTIONS, "Set runtime options"},
    SEPARATOR,
    {TXT_MENU_ABOUT, "&About Vantrel Spreadsheet Add-In...", "fAboutDialog", TXT_ABOUT_TITLE,
     "About Vantrel Spreadsheet Add-In"},
};

// The separator has to stay in front: RemoveHelpItems looks for row 1 and deletes by text from
// there on, then treats the separator by its position.
constexpr MenuItem HELP_ITEMS[] = {
    SEPARATOR,
    {TXT_MENU_HELP, "Help on V&antrel Add-In...", "fHelp", TXT_HINT_HELP, "Display online help for the Vantrel Add-In"},
    {TXT_MENU_API_HELP, "Va&ntrel Add-In API Help...", "fHelpAPI", TXT_HINT_API_HELP,
     "Display online help for the Vantrel Add-In API"},
};

// A row for each item: text, command, shortcut, status bar text, help topic.
class MenuArray : public XLOPER, Pinned
{
public:
    // The object is itself the XLOPER that is passed to Excel, and its cells point into its own
    // members. It must therefore outlive the call that it is an argument of.
    explicit MenuArray(std::span<const MenuItem> items)
    {
        for (const MenuItem& item : items)
        {
            const std::string row[MENU_COLUMNS] = {item.Text(), item.command, "",
                                                   LoadText(item.hintId, item.builtInHint, HINT_LENGTH), ""};
            // Cells are appended item by item, as Excel expects an array row by row: column 1 of
            // item 2 lands at index 2 * 5 + 1 = 11. Each cell is a plain XLOPER copy, whose
            // characters still belong to the entry in m_texts.
            for (const std::string& text : row)
                m_cells.push_back(m_texts.emplace_back(text));
        }
        // Set after the loop, because the vector may move its cells while it grows and an earlier
        // pointer would then be stale.
        xltype = xltypeMulti;
        val.array = {m_cells.data(), static_cast<WORD>(items.size()), MENU_COLUMNS};
    }

private:
    // A deque, since appending to it leaves the existing elements where they are. In a vector they
    // could move away from under the cells that point to them.
    std::deque<CountedText> m_texts;
    std::vector<XLOPER> m_cells;
};

std::string MenuName()
{
    return LoadText(TXT_MENU_NAME, "Vantrel", ITEM_LENGTH);
}

std::string HelpMenuName()
{
    return LoadText(TXT_HELP_MENU_NAME, "Help", ITEM_LENGTH);
}

bool IsOnBar(const std::string& menu)
{
    // With 0 in place of an item, GET.BAR is asked about the menu as a whole and answers an error
    // when the bar has none of that name.
    return !AskExcel(xlfGetBar, WORKSHEET_BAR, menu, 0).IsError();
}

// Other add-ins have items there too, so ours are found by their texts.
void RemoveHelpItems(const std::string& help)
{
    // Row 1 is the first one with a text of its own; a hyphen could be anybody's separator.
    const std::optional<double> first = NumberOf(AskExcel(xlfGetBar, WORKSHEET_BAR, help, HELP_ITEMS[1].Text()));
    if (!first)
        return;
    // Deleting by text spares keeping count, as each deletion moves the items below it up.
    for (const MenuItem& item : std::span(HELP_ITEMS).subspan(1))
        TellExcel(xlfDeleteCommand, WORKSHEET_BAR, help, item.Text());
    // What stood above the first item has not moved. If that item was at 7, position 6 is looked
    // at and deleted only if it is a separator; at position 1 there is nothing above.
    if (*first > 1 && AskExcel(xlfGetBar, WORKSHEET_BAR, help, *first - 1).Text() == SEPARATOR.builtInText)
        TellExcel(xlfDeleteCommand, WORKSHEET_BAR, help, *first - 1);
}

std::optional<int> FindAddInMenuPosition(HMENU bar)
{
    // The title keeps its ampersand, because GetMenuStringA returns the text with it too.
    const std::string title = MENU[0].Text();
    // For a window without a menu bar GetMenuItemCount answers -1, so the loop does not run and
    // the result is empty.
    for (int position = 0; position < GetMenuItemCount(bar); ++position)
    {
        char text[LONGEST_TEXT] = "";
        if (GetMenuStringA(bar, position, text, sizeof text, MF_BYPOSITION) && title == text)
            return position;
    }
    return std::nullopt;
}

} // namespace

void AddMenus()
{
    // The check keeps a second menu of the same name off the bar.
    if (!IsOnBar(MenuName()))
        TellExcel(xlfAddMenu, WORKSHEET_BAR, MenuArray(MENU), MENU_POSITION);
    TellExcel(xlfAddCommand, WORKSHEET_BAR, HelpMenuName(), MenuArray(HELP_ITEMS));
}

void RemoveMenus()
{
    if (IsOnBar(MenuName()))
        TellExcel(xlfDeleteMenu, WORKSHEET_BAR, MenuName());
    if (IsOnBar(HelpMenuName()))
        RemoveHelpItems(HelpMenuName());
}

std::optional<UINT> GetFirstMenuCommandId(HWND excelWindow)
{
    const HMENU bar = GetMenu(excelWindow);
    const std::optional<int> position = FindAddInMenuPosition(bar);
    // The title row is not an item of the drop-down, so index 0 is the row after it in MENU, the
    // wizard's fShowDialog. Putting another row there changes which command the posted requests
    // run.
    return position ? std::optional(GetMenuItemID(GetSubMenu(bar, *position), 0)) : std::nullopt;
}
