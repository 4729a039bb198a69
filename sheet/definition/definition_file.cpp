// The definition of a query, one value a cell, down columns B to H of its definition sheet from row 2. A long text
// is its length, an empty row, then pieces of 255 characters, each followed by an empty row.
#include <algorithm>
#include <limits>
#include <type_traits>

#include "sheet/addin/posted_commands.h"
#include "include/sheet_texts.h"
#include "sheet/app/globals.h"
#include "sheet/definition/definition_layout.h"
#include "sheet/definition/sheet_names.h"
#include "sheet/excel/dialogs.h"
#include "sheet/excel/excel_session.h"
#include "sheet/excel/sheets.h"
#include "sheet/excel/workspace.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

namespace
{

constexpr char DEFINITION_VERSION[] = "2.1.0.0  (11)";
constexpr size_t PIECE_LENGTH = xlMaxTextLength;
// More than any sheet could hold.
constexpr double LONGEST_LONG_TEXT = double{xlSheetRows} * PIECE_LENGTH;
constexpr double MOST_MEMBERS = double{xlSheetRows} * xlSheetColumns;

XLOPER IntegerValue(int number)
{
    return {.val = {.w = static_cast<short>(number)}, .xltype = xltypeInt};
}

XLOPER NumberValue(double number)
{
    return {.val = {.num = number}, .xltype = xltypeNum};
}

XLOPER BoolValue(bool flag)
{
    return {.val = {.xbool = flag}, .xltype = xltypeBool};
}

// Goes down one column of the definition sheet, a row for each value read or written.
class Cursor
{
public:
    Cursor(IDSHEET sheet, int column, int row = DEFINITION_FIRST_ROW) : m_sheet(sheet), m_column(column), m_row(row) {}

    void Put(const XLOPER& value)
    {
        TellExcel(xlSet, SheetArea(m_sheet, Here()), value);
        ++m_row;
    }
    void Put(std::string_view text) { Put(CountedText(text)); }
    void PutInteger(int number) { Put(IntegerValue(number)); }
    void PutNumber(double number) { Put(NumberValue(number)); }
    void PutBool(bool flag) { Put(BoolValue(flag)); }

    // The length is written as a number, so that texts of more than 32767 characters can be read back.
    void PutLongText(std::string_view text)
    {
        PutNumber(static_cast<double>(text.size()));
        Skip();
        for (size_t at = 0; at < text.size(); at += PIECE_LENGTH)
        {
            Put(text.substr(at, PIECE_LENGTH));
            Skip();
        }
    }

    ExcelValue Get()
    {
        ExcelValue value = AskExcel(xlCoerce, SheetArea(m_sheet, Here()));
        ++m_row;
        return value;
    }
    std::optional<std::string> Text()
    {
        const ExcelValue value = Get();
        return value.IsText() ? std::optional(value.Text()) : std::nullopt;
    }
    std::optional<double> Number() { return NumberOf(Get()); }
    std::optional<bool> Bool() { return BoolOf(Get()); }

    std::optional<std::string> LongText()
    {
        const std::optional<double> length = Number();
        Skip();
        if (!length || *length < 0 || *length > LONGEST_LONG_TEXT)
            return std::nullopt;
        std::string text;
        const auto wanted = static_cast<size_t>(*length);
        while (text.size() < wanted)
        {
            const std::optional<std::string> piece = Text();
            Skip();
            if (!piece || piece->empty())
                return std::nullopt;
            text += *piece;
        }
        if (text.size() != wanted)
            return std::nullopt;
        return text;
    }

    void Skip() { ++m_row; }
    int Row() const { return m_row; }

private:
    CellArea Here() const { return {m_row, m_row, m_column, m_column}; }

    IDSHEET m_sheet;
    int m_column;
    int m_row;
};

template <class T>
bool Assign(const std::optional<T>& read, T& field)
{
    if (read)
        field = *read;
    return read.has_value();
}

// A number that the field cannot hold is refused like a cell of the wrong kind.
template <class Field>
bool AssignNumber(const std::optional<double>& read, Field& field)
{
    if (!read)
        return false;
    if constexpr (std::is_integral_v<Field>)
    {
        if (!(*read > std::numeric_limits<Field>::min() - 1.0 && *read < std::numeric_limits<Field>::max() + 1.0))
            return false;
    }
    field = static_cast<Field>(*read);
    return true;
}

// The counts of a layout agree with one another, as the layout of a result makes them: each dimension stands on one
// edge, the block holds a value for every combination of members, and a page shows one of its dimension's members.
bool LayoutHoldsTogether(const CQueryDoc& document)
{
    if (document.acrossCount < 0 || document.acrossCount > MAX_ACROSS_DIMENSIONS || document.downCount < 0 ||
        document.downCount > MAX_DOWN_DIMENSIONS || document.pageCount < 0 ||
        document.pageCount > MAX_PAGE_DIMENSIONS ||
        document.acrossCount + document.downCount + document.pageCount != document.dimensionCount)
        return false;
    if (document.valueColumns <= 0 || document.measureStride <= 0 || document.firstDataRow < 0 ||
        document.firstDataRow >= xlSheetRows || document.firstDataColumn < 0 ||
        document.firstDataColumn >= xlSheetColumns)
        return false;
    double cells = 1, across = 1, down = 1;
    // The measures are the members of one dimension, whose stride is the product of the counts before it.
    bool measuresFound = false;
    for (int d = 0; d < document.dimensionCount; ++d)
    {
        const CDimMembers& members = document.dimMembers[d];
        measuresFound =
            measuresFound || (cells == document.measureStride && members.memberCount == document.valueColumns);
        if (members.pageControl &&
            (members.currentMember < 0 || members.currentMember >= members.memberCount || members.stride != cells))
            return false;
        cells *= members.memberCount;
        if (d < document.acrossCount)
            across *= members.memberCount;
        else if (d < document.acrossCount + document.downCount)
            down *= members.memberCount;
    }
    return measuresFound && cells == document.cellCount && down == document.dataRows &&
           document.dataRows <= xlSheetRows && document.dataColumns >= 0 && document.dataColumns <= across &&
           document.dataColumns <= xlSheetColumns;
}

} // namespace

int WriteLongText(IDSHEET sheet, int column, int row, std::string_view text)
{
    Cursor cursor(sheet, column, row);
    cursor.PutLongText(text);
    return cursor.Row();
}

std::optional<std::string> ReadLongText(IDSHEET sheet, int column, int row)
{
    return Cursor(sheet, column, row).LongText();
}

int PageMemberRow(const CQueryDoc& document, int d)
{
    int row = DEFINITION_FIRST_ROW + 3;
    for (int i = 0; i <= d && i < std::ssize(document.dimMembers); ++i)
        row += 2 * document.dimMembers[i].memberCount + 5;
    return row - 1;
}

BOOL ReadDefinitionLayout(CQueryDoc& document, IDSHEET sheet)
{
    Cursor c(sheet, DEFINITION_COLUMN_B + 1);
    int count = 0;
    if (!AssignNumber(c.Number(), count) || count < 0 || count > DEFAULT_DIMENSION_SLOTS)
        return FALSE;
    document.dimensionCount = count;
    if (std::ssize(document.dimensions) < count)
        document.dimensions.resize(count);
    if (std::ssize(document.dimMembers) < count)
        document.dimMembers.resize(count);
    for (int i = 0; i < count; ++i)
    {
        CDimEntry& entry = document.dimensions[i];
        if (!Assign(c.Text(), entry.name) || !Assign(c.Text(), entry.description) ||
            !AssignNumber(c.Number(), entry.selectedCount) || !Assign(c.Bool(), entry.isMeasure))
            return FALSE;
    }

    Cursor d(sheet, DEFINITION_COLUMN_B + 2);
    if (!Assign(d.Text(), document.acrossNames) || !Assign(d.Text(), document.downNames) ||
        !Assign(d.Text(), document.pageNames) || !AssignNumber(d.Number(), document.acrossCount) ||
        !AssignNumber(d.Number(), document.downCount) || !AssignNumber(d.Number(), document.pageCount))
        return FALSE;

    Cursor e(sheet, DEFINITION_COLUMN_B + 3);
    if (!AssignNumber(e.Number(), document.cellCount) || !AssignNumber(e.Number(), document.dataColumns) ||
        !AssignNumber(e.Number(), document.dataRows))
        return FALSE;
    for (int i = 0; i < count; ++i)
    {
        CDimMembers& members = document.dimMembers[i];
        const std::optional<double> memberCount = e.Number();
        if (!memberCount || *memberCount < 0 || *memberCount > MOST_MEMBERS)
            return FALSE;
        members.memberCount = static_cast<int>(*memberCount);
        members.memberLabels.assign(members.memberCount, {});
        members.memberNames.assign(members.memberCount, {});
        for (int j = 0; j < members.memberCount; ++j)
        {
            if (!Assign(e.Text(), members.memberLabels[j]) || !Assign(e.Text(), members.memberNames[j]))
                return FALSE;
        }
        if (!Assign(e.Bool(), members.pageControl) || !Assign(e.Number(), members.pageCellRef) ||
            !AssignNumber(e.Number(), members.stride) || !AssignNumber(e.Number(), members.currentMember))
            return FALSE;
    }

    Cursor f(sheet, DEFINITION_COLUMN_B + 4);
    const std::optional<std::string> startText = f.Text();
    document.startCellText = startText.value_or("");
    if (startText)
        document.targetText = *startText;
    for (int* field : {&document.startRef.firstRow, &document.startRef.lastRow, &document.startRef.firstColumn,
                       &document.startRef.lastColumn})
    {
        // A start off the sheet is no start either.
        const int limit =
            field == &document.startRef.firstRow || field == &document.startRef.lastRow ? xlSheetRows : xlSheetColumns;
        if (!AssignNumber(f.Number(), *field) || *field < 0 || *field >= limit)
        {
            *field = 0;
            document.startCellText.clear();
        }
    }
    if (!AssignNumber(f.Number(), document.firstDataRow) || !AssignNumber(f.Number(), document.firstDataColumn))
        return FALSE;

    Cursor g(sheet, DEFINITION_COLUMN_B + 5);
    document.ClearDeletedLabels();
    const std::optional<double> records = g.Number();
    if (!records || *records < 0)
        return FALSE;
    for (int record = 0; record < static_cast<int>(*records); ++record)
    {
        const std::optional<double> pairs = g.Number();
        if (!pairs || *pairs < 0 || *pairs > MOST_MEMBERS)
            return FALSE;
        std::vector<std::string> names, members;
        for (int j = 0; j < static_cast<int>(*pairs); ++j)
        {
            const std::optional<std::string> name = g.Text(), member = g.Text();
            if (!name || !member)
                return FALSE;
            names.push_back(*name);
            members.push_back(*member);
        }
        document.deletedLabels.emplace_back(std::move(names), std::move(members));
    }

    return TRUE;
}

void CQueryDoc::SaveQueryDefinition()
{
    const std::optional<IDSHEET> sheet = SheetIdByName(queryName);
    if (!sheet)
        return;

    Cursor b(*sheet, DEFINITION_COLUMN_B);
    b.Put(DEFINITION_VERSION);
    b.Put(queryName);
    std::string state;
    if (cubeQuery && cubeQuery->SaveCubeStream(state) && !state.empty())
        b.PutLongText(state);
    state.clear();
    if (cubeQuery && cubeQuery->SaveSelectorStream(state) && !state.empty())
        b.PutLongText(state);
    CAddInSession* const session = Session();
    const int databases = session ? std::max(session->GetAttachedDatabaseCount(), 0) : 0;
    b.PutInteger(databases);
    for (int n = 0; n < databases; ++n)
    {
        std::string path;
        session->GetAttachedDatabase(n, path, TRUE);
        b.Put(path);
    }
    b.PutNumber(static_cast<double>(static_cast<unsigned long>(measureStride)));
    b.PutInteger(valueColumns);

    Cursor c(*sheet, DEFINITION_COLUMN_B + 1);
    c.PutInteger(dimensionCount);
    for (int i = 0; i < dimensionCount && i < std::ssize(dimensions); ++i)
    {
        c.Put(dimensions[i].name);
        c.Put(dimensions[i].description);
        c.PutInteger(static_cast<int>(dimensions[i].selectedCount));
        c.PutBool(dimensions[i].isMeasure);
    }

    Cursor d(*sheet, DEFINITION_COLUMN_B + 2);
    for (const std::string* names : {&acrossNames, &downNames, &pageNames})
        d.Put(*names);
    for (const int count : {acrossCount, downCount, pageCount})
        d.PutInteger(count);

    Cursor e(*sheet, DEFINITION_COLUMN_B + 3);
    for (const long count : {cellCount, dataColumns, dataRows})
        e.PutNumber(static_cast<double>(static_cast<unsigned long>(count)));
    for (int i = 0; i < dimensionCount && i < std::ssize(dimMembers); ++i)
    {
        const CDimMembers& members = dimMembers[i];
        e.PutNumber(members.memberCount);
        for (int j = 0; j < members.memberCount; ++j)
        {
            e.Put(j < std::ssize(members.memberLabels) ? std::string_view(members.memberLabels[j]) : "");
            e.Put(j < std::ssize(members.memberNames) ? std::string_view(members.memberNames[j]) : "");
        }
        e.PutBool(members.pageControl);
        e.PutNumber(members.pageCellRef);
        e.PutNumber(members.stride);
        e.PutInteger(members.currentMember);
    }

    Cursor f(*sheet, DEFINITION_COLUMN_B + 4);
    f.Put(startCellText);
    f.PutNumber(startRef.firstRow);
    f.PutNumber(startRef.lastRow);
    for (const int number : {startRef.firstColumn, startRef.lastColumn, firstDataRow, firstDataColumn})
        f.PutInteger(number);

    Cursor g(*sheet, DEFINITION_COLUMN_B + 5);
    g.PutInteger(static_cast<int>(deletedLabels.size()));
    for (const CLabelTracker& record : deletedLabels)
    {
        const size_t pairs = std::min(record.dimensionNames.size(), record.memberNames.size());
        g.PutInteger(static_cast<int>(pairs));
        for (size_t j = 0; j < pairs; ++j)
        {
            g.Put(record.dimensionNames[j]);
            g.Put(record.memberNames[j]);
        }
    }

    Cursor h(*sheet, DEFINITION_COLUMN_B + 6);
    h.PutInteger(++saveCount);
}

void CQueryDoc::UpdatePageMemberCell(int d)
{
    if (queryName.empty() || d < 0 || d >= std::ssize(dimMembers))
        return;
    if (const std::optional<IDSHEET> sheet = SheetIdByName(queryName))
        Cursor(*sheet, DEFINITION_COLUMN_B + 3, PageMemberRow(*this, d)).PutInteger(dimMembers[d].currentMember);
}

BOOL CQueryDoc::IsDefinitionCurrent()
{
    if (!loadedFromSheet)
        return TRUE;
    const std::optional<IDSHEET> sheet = SheetIdByName(queryName);
    if (!sheet)
        return TRUE;
    const std::optional<double> stored = Cursor(*sheet, DEFINITION_COLUMN_B + 6).Number();
    return !stored || *stored == saveCount;
}

BOOL CQueryDoc::LoadQueryDefinition()
{
    CExcelSession excel;
    // Without a definition sheet there is nothing to connect for.
    const std::optional<IDSHEET> sheet = SheetIdByName(queryName);
    if (!sheet)
        return FALSE;
    CAddInSession& session = EnsureSession();
    if ((!session.IsInitialized() && !session.InitSession()) || (!session.IsConnected() && !session.ConnectSession()))
        return FALSE;

    // A definition that cannot be read is said once a command meets it; a recalculation only shows NA.
    const auto damaged = [&] {
        if (!IsCalculating())
            ReportErrorStr(TXT_DEFINITION_DAMAGED, queryName);
        return FALSE;
    };
    Cursor b(*sheet, DEFINITION_COLUMN_B);
    // Any version text will do, but a definition without one is not one this add-in wrote.
    const bool hasVersion = b.Text().has_value();
    if (!hasVersion || b.Text() != queryName)
        return damaged();
    const std::optional<std::string> cubeState = b.LongText();
    if (!cubeState || !cubeQuery || !cubeQuery->LoadCubeStream(*cubeState))
        return damaged();
    const std::optional<std::string> selectorState = b.LongText();
    if (!selectorState || !cubeQuery->LoadSelectorStream(*selectorState))
        return damaged();
    const std::optional<double> databases = b.Number();
    if (!databases || *databases < 0 || *databases > xlSheetRows)
        return damaged();
    for (int n = 0; n < static_cast<int>(*databases); ++n)
    {
        const std::optional<std::string> path = b.Text();
        if (!path)
            return damaged();
        if (!session.IsAttached(*path) && !session.AttachDatabase(*path, ChangeLogging::NotLogged))
        {
            ReportErrorStr(TXT_DATABASE_UNAVAILABLE, *path);
            return FALSE;
        }
    }
    if (!AssignNumber(b.Number(), measureStride) || !AssignNumber(b.Number(), valueColumns))
        return damaged();

    if (!ReadDefinitionLayout(*this, *sheet) || !LayoutHoldsTogether(*this))
        return damaged();
    // The mirror is found by the layout just read: its first cell is gone when the user deleted the area's first row.
    RelinkSheetIds();
    if (!AssignNumber(Cursor(*sheet, DEFINITION_COLUMN_B + 6).Number(), saveCount))
        saveCount = 0;
    loadedFromSheet = true;

    if (!RunQuery())
        return FALSE;
    // The measures are the cube's own: a definition that counts more or fewer was changed since it was written.
    if (m_result.ValueCount() != valueColumns)
    {
        m_result.Release();
        return damaged();
    }
    definitionChanged = true;
    ComputePageOffset();
    FetchDataBlock();
    {
        // The double-click macro belongs to the query's own sheet, whichever sheet the call came from.
        const std::optional<IDSHEET> active = ActiveSheetId();
        const bool elsewhere = active && *active != startRef.sheetId;
        if (!elsewhere || SelectSheetById(startRef.sheetId))
            fEnableDoubleClick();
        if (elsewhere)
            SelectSheetById(*active);
    }
    const AreaGeometry geometry = Geometry();
    areaWidth = geometry.Width();
    areaHeight = geometry.Height();

    const std::string measureDimension = DimNameByResultIndex(measureDimIndex);
    if (measureDimIndex >= 0 && measureDimIndex < std::ssize(dimMembers) && measureList && !measureDimension.empty())
    {
        measureList->RemoveAll();
        for (const std::string& name : dimMembers[measureDimIndex].memberNames)
        {
            std::string label, database;
            int flag = 0;
            session.FindMeasure(name, label, database, flag);
            measureList->Add(label, name, database, static_cast<BYTE>(flag));
        }
    }
    return TRUE;
}
