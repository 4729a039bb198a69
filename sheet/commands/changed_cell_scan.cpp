// Finding the data cells that the user changed: the user's cell, reached through the mirror sheet, against the value
// on the image sheet, which is still the value as fetched.
#include "sheet/commands/changed_cell_scan.h"

#include <algorithm>

#include "include/sheet_texts.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/commands/write_assignments.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/range_snapshot.h"
#include "sheet/session/session.h"

namespace
{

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

// What each cell of one scan of the area reads.
struct CellScan
{
    CQueryDoc& query;
    const AreaGeometry& geometry;
    const CRangeSnapshot& values;
    std::string naSpelling;
    ChangeScan kind;

    bool Collects() const { return kind != ChangeScan::Detect; }
    Quoting ReferenceQuoting() const
    {
        return kind == ChangeScan::CollectForCustomCommand ? Quoting::InsideQuotedArgument : Quoting::Plain;
    }
};

// A user's cell whose value is no longer the one fetched for its place in the area, with the data reference of that
// place.
struct ChangedUserCell
{
    CellPosition target;
    ExcelValue user;
    const XLOPER* fetched;
    const CellMapEntry* entry;
    bool cut;
    std::string qualifier;
    std::string database;
    int derived = 0;
};

void SelectImageSheet(const CQueryDoc& query)
{
    const ShownSheet shown(query.Sheets().ImageSheetName());
    SelectSheetById(query.Sheets().imageId);
}

std::optional<ChangedUserCell> ChangedCellAt(const CellScan& scan, CellPosition place)
{
    const CQueryDoc& query = scan.query;
    const std::optional<CellPosition> target = UserCellOf(query.Sheets().mirrorId, place);
    if (!target)
        return std::nullopt;
    ExcelValue user = AskExcel(xlCoerce, SheetArea(query.Layout().StartRef().sheetId,
                                                   {target->row, target->row, target->column, target->column}));
    const XLOPER* const fetched = scan.values.CellAt(place.row, place.column);
    const CellMapEntry* const entry =
        query.Data().MapEntryAt(long{place.row} * query.Layout().AreaWidth() + place.column);
    // No fetched text is that long, so such a cell has always changed.
    const bool cut = IsCutText(user, query.Layout().StartRef().sheetId, *target);
    if (!entry || !fetched || (!cut && !ValuesDiffer(user, *fetched, scan.naSpelling)))
        return std::nullopt;
    ChangedUserCell changed{*target, std::move(user), fetched, entry, cut};
    if (!BuildCellQDR(scan.query, scan.geometry.DataRowOf(place.row), scan.geometry.DataColumnOf(place.column),
                      changed.qualifier, changed.database, changed.derived, scan.ReferenceQuoting()))
        return std::nullopt;
    return changed;
}

// The kind of value that a change goes out as; NONE for one that cannot.
int KindToWrite(const DataCell* cell, const ChangedUserCell& changed)
{
    int kind = cell ? cell->valueKind : changed.entry->valueKind;
    if (kind == VALUEKIND_UNKNOWN)
        kind = ValueKindOf(changed.user);
    // Only a number or a boolean goes out bare: any other text would become part of the command.
    return kind == VALUEKIND_NONE || (AssignsBare(kind) && !IsNumberOrBoolean(changed.user)) ? VALUEKIND_NONE : kind;
}

// Whether a changed cell counts as a change, and whether its database is then one to write to.
enum class Counted
{
    No,
    WithoutDatabase,
    WithDatabase,
};

Counted RecordChange(const CellScan& scan, const ChangedUserCell& changed, CellPosition place)
{
    CQueryDoc& query = scan.query;
    const ExcelValue text = AskExcel(xlCoerce, changed.user, TempInt(xltypeStr));
    if (!text.IsText())
        return Counted::No;
    // The cell map is empty after a load until the image sheet has been calculated; the data block is not.
    const long dataIndex = query.DataIndexOfCell(place.row, place.column);
    const DataCell* const cell = query.Data().CellAt(dataIndex);
    const std::string_view typed = TextOf(text);
    const bool emptied = XlTypeOf(changed.user) == xltypeNil || typed.empty();
    if (typed != scan.naSpelling && XlTypeOf(*changed.fetched) == xltypeNil)
        return Counted::No;
    // What was read of it is not what the user typed: it is refused by name, and never written cut.
    if (changed.cut)
    {
        if (scan.Collects())
            query.Changes().NoteCutText(changed.target);
        return Counted::WithoutDatabase;
    }
    if (typed == scan.naSpelling || emptied)
    {
        if (scan.Collects())
            query.RecordChangedValue(changed.qualifier, dataIndex, scan.naSpelling);
        return Counted::WithDatabase;
    }
    const int kind = KindToWrite(cell, changed);
    if (kind == VALUEKIND_NONE)
        return Counted::No;
    query.Changes().Add(std::make_unique<CChangedCell>(changed.qualifier, typed, *changed.fetched, kind));
    return Counted::WithDatabase;
}

} // namespace

bool CollectChangedCells(CQueryDoc& query, std::vector<std::string>& databases, bool& changedOut, ChangeScan scan)
{
    CExcelSession session;
    session.UseA1Style();
    changedOut = false;
    query.Changes().StartScan();
    databases.clear();
    SelectImageSheet(query);

    // The size is that of the area as it was last written: a layout changed since then must not move the cells that
    // a later clearing of the area takes.
    const AreaGeometry geometry = query.Geometry();
    if (query.Layout().AreaWidth() <= 0 || query.Layout().AreaHeight() <= 0)
        return false;
    const CRangeSnapshot values(query.Sheets().imageId,
                                {0, query.Layout().AreaHeight() - 1, 0, query.Layout().AreaWidth() - 1});

    SelectSheetById(query.Layout().StartRef().sheetId);
    const CellScan cells{query, geometry, values, CSettings::GetNAText(), scan};
    bool derivedAsked = false;

    for (int row = geometry.FirstDataRow(); row < query.Layout().AreaHeight(); ++row)
    {
        for (int column = geometry.FirstDataColumn(); column < query.Layout().AreaWidth(); ++column)
        {
            const std::optional<ChangedUserCell> changed = ChangedCellAt(cells, {row, column});
            if (!changed)
                continue;
            if (changed->derived && cells.Collects() && !std::exchange(derivedAsked, true) &&
                !AskYesNo(TXT_ASK_SKIP_FORMULAS))
                return false;
            const Counted counted = changed->derived ? Counted::No : RecordChange(cells, *changed, {row, column});
            changedOut = changedOut || counted != Counted::No;
            if (counted == Counted::WithDatabase)
                AddOnce(databases, changed->database);
        }
    }
    if (!query.Changes().CutTexts().empty())
        ReportCutTexts(query.Changes().CutTexts());
    return !query.Changes().Cells()->empty();
}

bool VerifyChanges(CQueryDoc& query)
{
    CAddInSession* const session = Session();
    return query.Changes().Cells() && session && VerifyChangedCells(*query.Changes().Cells(), *session, query);
}

bool WriteChanges(CQueryDoc& query, bool useCustomCommand, const std::vector<std::string>& databaseNames)
{
    CAddInSession* const session = Session();
    if (!query.Changes().Cells() || !session)
        return false;
    if (!useCustomCommand)
        return WriteAssignments(*query.Changes().Cells(), *session, query);
    const std::string command = CCommandHooks::GetCustomWriteCommand();
    return !command.empty() &&
           WriteWithCustomCommand(*query.Changes().Cells(), *session, query, command, databaseNames);
}
