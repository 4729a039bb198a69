// Finding the data cells that the user changed: the user's cell, reached through the mirror sheet, against the value
// on the image sheet, which is still the value as fetched.
#include <algorithm>

#include "sheet/definition/mirror_sheet.h"
#include "sheet/excel/cells.h"
#include "sheet/excel/dialogs.h"
#include "sheet/excel/excel_session.h"
#include "sheet/excel/sheets.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/range_snapshot.h"
#include "sheet/session/session.h"
#include "sheet/app/globals.h"
#include "sheet/settings/command_hooks.h"
#include "sheet/settings/settings.h"
#include "include/sheet_texts.h"

namespace
{

std::string NaSpelling()
{
    const std::string spelling = CSettings::GetNASpell();
    return spelling.empty() ? "NA" : spelling;
}

void AddOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

bool IsNumberOrBoolean(const XLOPER& value)
{
    return NumberOf(value) || BoolOf(value);
}

// A counted text ends at its 255th character, so a typed text that fills one may go on: Excel tells its whole length.
bool IsCutText(const XLOPER& value, IDSHEET sheet, const CellPosition& cell)
{
    if (XlTypeOf(value) != xltypeStr || TextOf(value).size() < size_t{xlMaxTextLength})
        return false;
    const std::optional<double> length =
        NumberOf(AskExcel(xlfLen, SheetArea(sheet, {cell.row, cell.row, cell.column, cell.column})));
    return length && *length > xlMaxTextLength;
}

// Only a few cells are named, to keep the message within what a box shows.
constexpr size_t NAMED_CELLS = 5;

void ReportCutTexts(const std::vector<CellPosition>& cells)
{
    std::string named;
    for (size_t index = 0; index < std::min(cells.size(), NAMED_CELLS); ++index)
        named += (index == 0 ? "" : ", ") + GetCellAddress(cells[index].row, cells[index].column);
    if (cells.size() > NAMED_CELLS)
        named += ", ...";
    ReportErrorStr(TXT_TEXT_TOO_LONG, named);
}

} // namespace

BOOL CQueryDoc::CollectChangedCells(std::vector<std::string>& databases, int& changedOut, bool collect,
                                    int qualifierOption)
{
    CExcelSession session;
    session.UseA1Style();
    changedOut = 0;
    cutTexts.clear();
    changedCells = std::make_unique<ChangedCellList>();
    databases.clear();

    {
        const ShownSheet shown(ImageSheetName());
        SelectSheetById(imageSheetId);
    }

    // The size is that of the area as it was last written: a layout changed since then must not move the cells that
    // a later clearing of the area takes.
    const AreaGeometry geometry = Geometry();
    if (areaWidth <= 0 || areaHeight <= 0)
        return FALSE;
    const CRangeSnapshot values(imageSheetId, {0, areaHeight - 1, 0, areaWidth - 1});

    SelectSheetById(startRef.sheetId);
    const std::string naSpelling = NaSpelling();
    bool derivedAsked = false;

    for (int row = geometry.FirstDataRow(); row < areaHeight; ++row)
    {
        for (int column = geometry.FirstDataColumn(); column < areaWidth; ++column)
        {
            const std::optional<CellPosition> target = UserCellOf(mirrorSheetId, {row, column});
            if (!target)
                continue;
            const ExcelValue user = AskExcel(
                xlCoerce, SheetArea(startRef.sheetId, {target->row, target->row, target->column, target->column}));
            const XLOPER* const fetched = values.CellAt(row, column);
            const CellMapEntry* const entry = CellMapEntryAt(long{row} * areaWidth + column);
            // No fetched text is that long, so such a cell has always changed.
            const bool cut = IsCutText(user, startRef.sheetId, *target);
            if (!entry || !fetched || (!cut && !ValuesDiffer(user, *fetched, naSpelling)))
                continue;

            std::string qualifier, database;
            int derived = 0;
            if (!BuildCellQDR(*this, geometry.DataRowOf(row), geometry.DataColumnOf(column), qualifier, database,
                              derived, qualifierOption))
                continue;
            if (derived)
            {
                if (collect && !std::exchange(derivedAsked, true) && !AskYesNo(TXT_ASK_SKIP_FORMULAS))
                    return FALSE;
                continue;
            }

            const ExcelValue text = AskExcel(xlCoerce, user, TempInt(xltypeStr));
            if (!text.IsText())
                continue;
            // The cell map is empty after a load until the image sheet has been calculated; the data block is not.
            const DataCell* const cell = DataCellAt(DataIndexOfCell(row, column));
            const std::string_view typed = TextOf(text);
            const bool emptied = XlTypeOf(user) == xltypeNil || typed.empty();
            if (typed != naSpelling && XlTypeOf(*fetched) == xltypeNil)
                continue;
            // What was read of it is not what the user typed: it is refused by name, and never written cut.
            if (cut)
            {
                changedOut = 1;
                if (collect)
                    cutTexts.push_back(*target);
                continue;
            }
            if (typed == naSpelling || emptied)
            {
                if (collect)
                    RecordChangedValue(qualifier, DataIndexOfCell(row, column), naSpelling);
            }
            else
            {
                int kind = cell ? cell->valueKind : entry->valueKind;
                if (kind == VALUEKIND_UNKNOWN)
                    kind = ValueKindOf(user);
                // Only a number or a boolean goes out bare: any other text would become part of the command.
                if (kind == VALUEKIND_NONE || (AssignsBare(kind) && !IsNumberOrBoolean(user)))
                    continue;
                changedCells->push_back(std::make_unique<CChangedCell>(qualifier, typed, *fetched, kind));
            }
            changedOut = 1;
            AddOnce(databases, database);
        }
    }
    if (!cutTexts.empty())
        ReportCutTexts(cutTexts);
    return !changedCells->empty();
}

BOOL CQueryDoc::VerifyChanges()
{
    CAddInSession* const session = Session();
    return changedCells && session && VerifyChangedCells(*changedCells, *session, *this);
}

BOOL CQueryDoc::WriteChanges(bool useCustomCommand, const std::vector<std::string>& databaseNames)
{
    CAddInSession* const session = Session();
    if (!changedCells || !session)
        return FALSE;
    if (!useCustomCommand)
        return WriteAssignments(*changedCells, *session, *this);
    const std::string command = CCommandHooks::GetCustomWriteCommand();
    return !command.empty() && WriteWithCustomCommand(*changedCells, *session, *this, command, databaseNames);
}
