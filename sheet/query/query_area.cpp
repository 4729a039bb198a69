// Taking a query off the workbook: its cells, its page controls and its hidden sheets.
#include <algorithm>
#include <span>

#include "include/sheet_texts.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/names.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"
#include "support/text.h"

namespace
{

// A reference holds at most this many areas.
constexpr size_t MAX_AREAS = 0xFFFF;

// A reference to many single cells of one sheet.
class CellList : Pinned
{
public:
    explicit CellList(IDSHEET sheet) : m_sheet(sheet) {}

    void Add(const CellPosition& cell)
    {
        m_cells.push_back({static_cast<WORD>(cell.row), static_cast<WORD>(cell.row), static_cast<BYTE>(cell.column),
                           static_cast<BYTE>(cell.column)});
    }

    // Clears the cells in batches that a reference can hold; where Excel refuses a batch, the rectangle from its
    // first cell to its last.
    void Clear() const
    {
        for (size_t first = 0; first < m_cells.size(); first += MAX_AREAS)
        {
            const std::span<const XLREF> batch(m_cells.data() + first, std::min(MAX_AREAS, m_cells.size() - first));
            if (Select(batch) || SelectSpan(batch.front(), batch.back()))
                TellExcel(xlcClear);
        }
    }

private:
    bool Select(std::span<const XLREF> batch) const
    {
        // The count word, then the areas: XLREF needs no more than a word's alignment.
        std::vector<WORD> storage(1 + batch.size() * sizeof(XLREF) / sizeof(WORD) + 1);
        auto* const areas = reinterpret_cast<XLMREF*>(storage.data());
        areas->count = static_cast<WORD>(batch.size());
        std::copy(batch.begin(), batch.end(), areas->reftbl);
        XLOPER reference{};
        reference.xltype = xltypeRef;
        reference.val.mref.lpmref = areas;
        reference.val.mref.idSheet = m_sheet;
        return TellExcel(xlcSelect, reference);
    }

    bool SelectSpan(const XLREF& first, const XLREF& last) const
    {
        return SelectArea(m_sheet, {first.rwFirst, last.rwLast, first.colFirst, last.colLast});
    }

    IDSHEET m_sheet;
    std::vector<XLREF> m_cells;
};

} // namespace

void CQueryDoc::ClearArea()
{
    // The mirror's relative formulas parse only in A1 style.
    CExcelSession excel;
    excel.UseA1Style();
    if (!SelectSheetById(m_layout.StartRef().sheetId))
        return;
    CellList cells(m_layout.StartRef().sheetId);
    const int width = std::min(m_layout.AreaWidth(), xlSheetColumns);
    for (int row = 0; row < m_layout.AreaHeight(); ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            // A cell whose row or column the user deleted has no place any more.
            if (const std::optional<CellPosition> cell = UserCellOf(m_sheets.mirrorId, {row, column}))
                cells.Add(*cell);
        }
    }
    cells.Clear();
    SelectCell(0, 0);
}

void CQueryDoc::DropPageNames(PageState pageState)
{
    for (int b = 0; b < static_cast<int>(m_members.size()); ++b)
    {
        if (!m_members[b].pageControl)
            continue;
        if (pageState == PageState::Reset)
            m_members[b].pageControl = false;
        ClearRange(CountedText(Format("%s_%d", m_sheets.name.c_str(), b)));
    }
}

bool CQueryDoc::DeleteFromWorkbook(KeepMirror mirror)
{
    const bool keepMirror = mirror == KeepMirror::Yes;
    if (m_data.CellCount() == 0)
        return true;
    CExcelSession excel;
    excel.UseA1Style();
    RemoveSubtotals();
    const HostNotReady busy(Session());
    excel.ShowStatus(TXT_STATUS_DELETING);

    if (!keepMirror)
        DropPageNames(PageState::Reset);
    ClearArea();
    if (CQueryManager* const manager = QueryManager())
        manager->ResetCellMaps();

    const auto deleteSheet = [&](const std::string& name) {
        HideSheet(name, false);
        excel.SetErrorHandling(false);
        TellExcel(xlcWorkbookDelete, name);
    };
    deleteSheet(m_sheets.name);
    if (!keepMirror)
        deleteSheet(m_sheets.MirrorSheetName());
    deleteSheet(m_sheets.ImageSheetName());
    if (!keepMirror && SelectSheetById(m_layout.StartRef().sheetId))
        DeleteName(m_sheets.name);
    return true;
}
