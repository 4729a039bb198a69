// The three hidden sheets of a query: their names, their creation, and where they are after a workbook is reopened.
#include <algorithm>

#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/query/sheet_names.h"
#include "support/text.h"

namespace
{

constexpr int NEW_WORKSHEET = 1;

// Numbers `first`, `first` + 1, ... row after row into the area.
bool WriteNumbers(IDSHEET sheet, const CellArea& area, int first)
{
    const int rows = area.lastRow - area.firstRow + 1;
    const int columns = area.lastColumn - area.firstColumn + 1;
    std::vector<XLOPER> numbers(static_cast<size_t>(rows) * columns);
    for (size_t index = 0; index < numbers.size(); ++index)
        numbers[index] = {.val = {.num = static_cast<double>(first + static_cast<int>(index))}, .xltype = xltypeNum};
    XLOPER array{.xltype = xltypeMulti};
    array.val.array = {numbers.data(), static_cast<WORD>(rows), static_cast<WORD>(columns)};
    return TellExcel(xlSet, SheetArea(sheet, area), array);
}

// Row 1 and column A hold, in column or row n (from 1), the number n - 2.
void WriteNumbering(IDSHEET sheet, int rowsNeeded)
{
    WriteNumbers(sheet, {0, 0, 0, xlSheetColumns - 1}, -1);
    const int rows = std::clamp(rowsNeeded, 1, xlSheetRows);
    for (int first = 0; first < rows; first += NUMBERING_BLOCK)
        WriteNumbers(sheet, {first, first + NUMBERING_BLOCK - 1, 0, 0}, first - 1);
}

bool NameTakenByDocument(std::string_view name, const CQueryDoc& self)
{
    const CQueryManager* const manager = QueryManager();
    return manager && std::ranges::any_of(*manager, [&](const std::unique_ptr<CQueryDoc>& document) {
               return document.get() != &self && document->Sheets().name == name;
           });
}

} // namespace

void CQueryDoc::SetQueryName(const char* name)
{
    if (name)
    {
        m_sheets.name = name;
        return;
    }
    // Queries not placed yet have no sheet, but their names are taken too.
    for (int number = 0;; ++number)
    {
        std::string candidate = number == 0 ? std::string(QUERY_NAME_STEM) : Format("%s_%d", QUERY_NAME_STEM, number);
        if (!SheetIdByName(candidate) && !NameTakenByDocument(candidate, *this))
        {
            m_sheets.name = std::move(candidate);
            return;
        }
    }
}

IDSHEET CQueryDoc::InsertQuerySheet(std::string_view name)
{
    if (!TellExcel(xlcWorkbookInsert, NEW_WORKSHEET))
        return NO_SHEET;
    const std::optional<IDSHEET> sheet = ActiveSheetId();
    if (!sheet)
        return NO_SHEET;
    const std::string given = SheetNameById(*sheet);
    if (given.empty() || !TellExcel(xlcWorkbookName, given, name))
        return NO_SHEET;
    return *sheet;
}

IDSHEET CQueryDoc::CreateQuerySheets(std::string& resultSheetName, KeepMirror mirror)
{
    const IDSHEET definition = InsertQuerySheet(m_sheets.name);
    if (definition == NO_SHEET)
        return NO_SHEET;
    WriteNumbering(definition, m_layout.FirstDataRow() + static_cast<int>(m_layout.DataRows()));
    HideSheet(m_sheets.name, true);

    resultSheetName = SheetNameById(m_layout.StartRef().sheetId);
    if (mirror == KeepMirror::No)
    {
        m_sheets.mirrorId = InsertQuerySheet(m_sheets.MirrorSheetName());
        if (m_sheets.mirrorId == NO_SHEET || resultSheetName.empty())
            return NO_SHEET;
        // Relative references, which Excel moves with the user's cells.
        const std::string formula =
            Format("=%s!%c[%d]%c[%d]", QuotedSheetName(resultSheetName).c_str(), RowLetter(),
                   m_layout.StartRef().firstRow, ColumnLetter(), m_layout.StartRef().firstColumn);
        const AreaGeometry geometry = Geometry();
        const CellArea block{0, geometry.Height() - 1, 0, geometry.Width() - 1};
        TellExcel(xlcFormulaFill, formula, SheetArea(m_sheets.mirrorId, block));
        HideSheet(m_sheets.MirrorSheetName(), true);
    }

    m_sheets.imageId = InsertQuerySheet(m_sheets.ImageSheetName());
    if (m_sheets.imageId == NO_SHEET)
        return NO_SHEET;
    HideSheet(m_sheets.ImageSheetName(), true);
    return m_sheets.imageId;
}

void CQueryDoc::RelinkSheetIds()
{
    const std::optional<IDSHEET> mirror = SheetIdByName(m_sheets.MirrorSheetName());
    const std::optional<IDSHEET> image = SheetIdByName(m_sheets.ImageSheetName());
    m_sheets.mirrorId = mirror.value_or(NO_SHEET);
    m_sheets.imageId = image.value_or(NO_SHEET);

    // A placed query stays on the sheet its mirror names, whichever sheet is active.
    // The first data cell stays when the user deleted the area's first row or column.
    std::optional<IDSHEET> result;
    for (const CellPosition& cell : {CellPosition{0, 0}, Geometry().FirstDataCell()})
    {
        if (!mirror || result)
            break;
        const std::optional<MirrorReference> named = ReadMirrorCell(*mirror, cell);
        if (named && named->sheetName)
            result = SheetIdByName(*named->sheetName);
    }
    if (!result)
        result = ActiveSheetId();
    if (result)
        m_layout.MoveToSheet(*result);
}
