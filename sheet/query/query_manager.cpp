#include "sheet/query/query_manager.h"

#include <algorithm>
#include <climits>

#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/names.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

namespace
{

std::unique_ptr<CQueryManager> queryManager;

void PruneQueries(const CQueryDoc* keep)
{
    queryManager->PruneQueries(keep);
}

bool UsesAnyMeasure(const std::vector<std::string>& measures)
{
    for (const auto& document : *queryManager)
    {
        if (!document->HasDataBlock())
            continue;
        const long used = document->Cube().GetMeasureCount();
        for (int index = 0; index < used; ++index)
            if (std::string measure; document->Cube().GetMeasureName(index, measure) &&
                                     std::ranges::find(measures, measure) != measures.end())
                return true;
    }
    return false;
}

void RunOnOwnQuery(const std::string& text)
{
    CQueryDoc* document = queryManager->CreateQuery(QUERY_NEW, nullptr);
    if (!document)
        return;
    if (document->Result().Run(text))
        document->Result().CheckCommandResult();
    queryManager->RemoveQuery(document);
}

bool Intersect(const SheetRange& a, const SheetRange& b)
{
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
           b.firstColumn <= a.lastColumn;
}

// Where the cells of a placed query are now: the box around the user cells that the border of its mirror block
// names. Rows and columns inserted inside stay inside it; deleted ones at the border drop out.
std::optional<SheetRange> PlacedArea(const CQueryDoc& document)
{
    const ExcelValue mirror = AskExcel(xlSheetId, document.Sheets().MirrorSheetName());
    if (XlTypeOf(mirror) != xltypeRef || document.Layout().AreaHeight() <= 0 || document.Layout().AreaWidth() <= 0)
        return std::nullopt;
    const IDSHEET sheet = mirror.val.mref.idSheet;
    const int lastRow = document.Layout().AreaHeight() - 1;
    const int lastColumn = std::min(document.Layout().AreaWidth(), xlSheetColumns) - 1;

    std::optional<SheetRange> box;
    const auto take = [&](int row, int column) {
        const std::optional<CellPosition> cell = UserCellOf(sheet, {row, column});
        if (!cell)
            return;
        if (!box)
            box = SheetRange{document.Layout().StartRef().sheetId, cell->row, cell->row, cell->column, cell->column};
        box->firstRow = std::min(box->firstRow, cell->row);
        box->lastRow = std::max(box->lastRow, cell->row);
        box->firstColumn = std::min(box->firstColumn, cell->column);
        box->lastColumn = std::max(box->lastColumn, cell->column);
    };
    for (int column = 0; column <= lastColumn; ++column)
    {
        take(0, column);
        take(lastRow, column);
    }
    for (int row = 1; row < lastRow; ++row)
    {
        take(row, 0);
        take(row, lastColumn);
    }
    return box;
}

// A workbook opened again holds placed queries that nothing has asked for yet: read them back, so that their cells
// count too. The names of page controls have no mirror sheet.
void LoadPlacedQueries(CQueryManager& manager, const CQueryDoc& testing)
{
    for (const std::string& name : GetNames(std::string(QUERY_NAME_STEM) + "*"))
    {
        SheetRange ignored;
        if (name != testing.Sheets().name && SheetExists(name + MIRROR_SHEET_SUFFIX, ignored))
            manager.FindOrLoadQuery(name);
    }
}

} // namespace

CQueryManager::CQueryManager(ReadBackStep readBack) : m_readBack(readBack) {}

CQueryManager::~CQueryManager() = default;

void CQueryManager::RemoveQuery(CQueryDoc* document)
{
    const auto found = std::ranges::find_if(m_documents, [&](const auto& listed) { return listed.get() == document; });
    if (found == m_documents.end())
        return;
    // Out of the list first: destroying may call back into the manager.
    std::unique_ptr<CQueryDoc> removed = std::move(*found);
    m_documents.erase(found);
    lastCreatedIndex = -1;
}

void CQueryManager::CloseAll()
{
    std::vector<std::unique_ptr<CQueryDoc>> documents = std::move(m_documents);
    m_documents.clear();
    lastCreatedIndex = -1;
}

void CQueryManager::PruneQueries(const CQueryDoc* keep)
{
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        CQueryDoc* const document = m_documents[i].get();
        SheetRange ignored;
        if (document != keep && !SheetExists(document->Sheets().name, ignored))
            RemoveQuery(document);
    }
}

BOOL CQueryManager::CheckOverlap(const CQueryDoc& document, int firstRow, int lastRow, int firstColumn, int lastColumn,
                                 IDSHEET sheetId)
{
    CExcelSession excel;
    excel.UseA1Style();
    testFirstRow = firstRow;
    testLastRow = lastRow;
    testFirstColumn = firstColumn;
    testLastColumn = lastColumn;
    testSheetId = sheetId;
    LoadPlacedQueries(*this, document);
    const SheetRange proposed{sheetId, firstRow, lastRow, firstColumn, lastColumn};

    BOOL free = TRUE;
    for (const auto& other : m_documents)
    {
        if (other.get() == &document)
            continue;
        other->MarkAreaHit(false);
        if (!free || other->Layout().StartRef().sheetId != sheetId || !other->HasDataBlock())
            continue;
        if (const std::optional<SheetRange> placed = PlacedArea(*other); placed && Intersect(*placed, proposed))
        {
            other->MarkAreaHit(true);
            free = FALSE;
        }
    }
    return free;
}

void CQueryManager::MarkIfInArea(CQueryDoc& document, int row, int column)
{
    if (document.Layout().StartRef().sheetId == testSheetId && testFirstRow <= row && row <= testLastRow &&
        testFirstColumn <= column && column <= testLastColumn)
    {
        document.MarkAreaHit(true);
    }
}

void CQueryManager::ResetCellMaps()
{
    // The entries stay: the cells of the other queries must still lead to their data for the write-back.
}

long CQueryManager::TotalSelectedCount() const
{
    // Each count may be as large as a long, and the sum is only compared with the budget.
    long long total = 0;
    for (const auto& document : m_documents)
        for (int i = 0; i < document->Edges().DimensionCount() && i < static_cast<int>(document->Dimensions().size());
             ++i)
            total += document->Dimensions()[i].selectedCount;
    return static_cast<long>(std::min<long long>(total, LONG_MAX));
}

BOOL CQueryManager::IsSheetUsed(IDSHEET sheetId) const
{
    return std::ranges::any_of(m_documents,
                               [&](const auto& document) { return document->Layout().StartRef().sheetId == sheetId; });
}

void CQueryManager::ResetAllEvaluations()
{
    for (const auto& document : m_documents)
        document->Cube().ResetEvaluations();
}

CQueryDoc* CQueryManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_documents[index].get() : nullptr;
}

int CQueryManager::Add(std::unique_ptr<CQueryDoc> document)
{
    m_documents.push_back(std::move(document));
    return GetCount() - 1;
}

CQueryManager* QueryManager()
{
    return queryManager.get();
}

void MakeQueryManager(ReadBackStep readBack)
{
    queryManager = std::make_unique<CQueryManager>(readBack);
    CAddInSession::SetQueryHooks({PruneQueries, UsesAnyMeasure, RunOnOwnQuery});
}

void DestroyQueryManager()
{
    CAddInSession::SetQueryHooks({});
    queryManager.reset();
}

void AbandonQueryManager()
{
    CAddInSession::SetQueryHooks({});
    static_cast<void>(queryManager.release());
}
