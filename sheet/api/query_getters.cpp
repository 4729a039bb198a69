// Where a query lies, by its identifier, for the macro API.
#include "sheet/api/macro_api.h"
#include "sheet/api/text_results.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"

namespace
{

// Read back from its definition sheet when it is not open, and with its sheet ids brought up to date.
CQueryDoc* QueryNamed(const char* name)
{
    // A null name, an absent query manager and a failed lookup all end as null, so callers have a
    // single case to test.
    CQueryDoc* const query = name && QueryManager() ? QueryManager()->FindOrLoadQuery(name) : nullptr;
    if (query)
        query->RelinkSheetIds();
    return query;
}

std::string QueryStartCell(const char* name)
{
    CExcelSession guard;
    const CQueryDoc* const query = QueryNamed(name);
    if (!query)
        return std::string();
    // The layout keeps a sheet id, which Excel turns into a name such as [Book1.xls]Sheet1. The id
    // is current because QueryNamed has just relinked it.
    const ExcelValue sheet = AskExcel(xlSheetNm, SheetArea(query->Layout().StartRef().sheetId, {0, 0, 0, 0}));
    if (!sheet.IsText())
        return std::string();
    const std::string& start = query->Layout().StartCellText();
    // The start cell's text comes in three forms. With the sheet above, B5 becomes
    // [Book1.xls]Sheet1!B5.
    if (start.find('!') == std::string::npos)
        return sheet.Text() + "!" + start;
    // Here the text is not empty, since it holds a '!'. !B5 needs only the sheet in front, while
    // Sheet2!B5 names its own and is returned as it stands.
    if (start.front() == '!')
        return sheet.Text() + start;
    return start;
}

struct FirstDataCell
{
    std::string sheet;
    int row = 0;
    int column = 0;
};

std::optional<FirstDataCell> FirstDataCellOf(const char* name)
{
    CExcelSession guard;
    CQueryDoc* const query = QueryNamed(name);
    FirstDataCell cell;
    // An unknown query and a query without a data cell give the same empty answer.
    if (!query || !GetFirstDataCell(*query, cell.sheet, cell.row, cell.column))
        return std::nullopt;
    return cell;
}

std::string FirstDataCellSheet(const char* name)
{
    const std::optional<FirstDataCell> cell = FirstDataCellOf(name);
    return cell ? cell->sheet : std::string();
}

} // namespace

extern "C" BSTR WINAPI VNGetQueryStartCell(const char* query)
{
    return AsBstr<QueryStartCell>(query);
}

extern "C" const char* WINAPI VNMGetQueryStartCell(const char* query)
{
    return AsTwin<QueryStartCell>(query);
}

extern "C" short WINAPI VNGetFirstDataCellRow(const char* query)
{
    const std::optional<FirstDataCell> cell = FirstDataCellOf(query);
    // Rows are counted from 0 inside and from 1 in the macro API: row 4 is answered as 5. The
    // answer is 0 when no cell was found.
    return cell ? static_cast<short>(cell->row + 1) : short{0};
}

extern "C" short WINAPI VNGetFirstDataCellColumn(const char* query)
{
    const std::optional<FirstDataCell> cell = FirstDataCellOf(query);
    return cell ? static_cast<short>(cell->column + 1) : short{0};
}

extern "C" BSTR WINAPI VNGetFirstDataCellSheet(const char* query)
{
    return AsBstr<FirstDataCellSheet>(query);
}

extern "C" const char* WINAPI VNMGetFirstDataCellSheet(const char* query)
{
    return AsTwin<FirstDataCellSheet>(query);
}
