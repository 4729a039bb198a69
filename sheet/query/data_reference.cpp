#include "sheet/query/data_reference.h"

#include "sheet/app/globals.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"
#include "support/server_text.h"

namespace
{

struct Pair
{
    std::string dimension;
    std::string member;
};

// A sheet name as a formula writes it: between apostrophes, each of its own doubled.
std::string Unquoted(std::string_view name)
{
    if (name.size() < 2 || name.front() != '\'' || name.back() != '\'')
        return std::string(name);
    std::string text;
    for (size_t i = 1; i + 1 < name.size(); ++i)
    {
        text += name[i];
        if (name[i] == '\'' && name[i + 1] == '\'')
            ++i;
    }
    return text;
}

std::optional<IDSHEET> SheetIdOf(std::string_view name)
{
    const ExcelValue sheet = name.empty() ? AskExcel(xlSheetId) : AskExcel(xlSheetId, Unquoted(name));
    if (XlTypeOf(sheet) != xltypeRef)
        return std::nullopt;
    return sheet.val.mref.idSheet;
}

} // namespace

BOOL BuildCellQDR(CQueryDoc& document, int dataRow, int dataColumn, std::string& text, std::string& database,
                  int& measureFlag, BOOL escaped)
{
    text.clear();
    database.clear();
    measureFlag = 0;
    CAddInSession* const session = Session();
    if (!session)
        return FALSE;

    std::string measure;
    std::vector<Pair> pairs;
    const long positions[] = {dataColumn, dataRow, 0};
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        std::vector<std::string> names, members;
        int measureIndex = -1;
        if (!document.MembersAtPosition(edge, positions[edge], names, members, measureIndex))
            return FALSE;
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
        {
            if (i != measureIndex)
            {
                pairs.push_back({names[i], members[i]});
                continue;
            }
            measure = members[i];
            if (document.measureList)
            {
                document.measureList->GetDatabaseOfName(measure, database);
                measureFlag = document.measureList->GetFlagOfName(measure);
            }
        }
    }
    if (measure.empty())
        return FALSE;

    // Inside a quoted argument the server reads the reference's own literals only after undoing one level.
    text = measure + "(";
    for (const Pair& pair : pairs)
    {
        if (!session->IsDimensionValue(measure, pair.dimension))
            continue;
        if (escaped)
            text += pair.dimension + " \\'" + EscapeForServer(EscapeForServer(pair.member)) + "\\' ";
        else
            text += pair.dimension + " '" + EscapeForServer(pair.member) + "' ";
    }
    text += ")";
    return TRUE;
}

BOOL ParseSheetReference(std::string_view text, SheetRange& range)
{
    range = {};
    const size_t bang = text.rfind('!');
    const bool named = bang != std::string_view::npos && bang > 0;
    const std::optional<IDSHEET> sheet = SheetIdOf(named ? text.substr(0, bang) : std::string_view());
    if (!sheet)
        return FALSE;

    const std::string_view reference = bang == std::string_view::npos ? text : text.substr(bang + 1);
    const size_t colon = reference.find(':');
    const std::optional<CellPosition> first = CExcelSession::ParseCellReference(reference.substr(0, colon));
    const std::optional<CellPosition> last =
        colon == std::string_view::npos ? first : CExcelSession::ParseCellReference(reference.substr(colon + 1));
    if (!first || !last)
        return FALSE;
    range = {*sheet, std::min(first->row, last->row), std::max(first->row, last->row),
             std::min(first->column, last->column), std::max(first->column, last->column)};
    return TRUE;
}

BOOL SheetExists(std::string_view sheetName, SheetRange& range)
{
    return ParseSheetReference(std::string(sheetName) + "!A1", range);
}
