// The query document's life and its small lookups.
#include "sheet/query/query_doc.h"

#include <algorithm>

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/workspace.h"

namespace
{

bool InRange(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

CQueryDoc::CQueryDoc(int /*kind*/)
    : cubeQuery(std::make_unique<CCubeQuery>()), measureList(std::make_unique<CMeasureList>()),
      dimensions(DEFAULT_DIMENSION_SLOTS), dimMembers(DEFAULT_DIMENSION_SLOTS)
{
    naText.Assign("NA");
    SetDefaultStartCell();
}

CQueryDoc::~CQueryDoc()
{
    FreeDataBlock();
}

void CQueryDoc::FreeDataBlock()
{
    m_result.Release();
    dataBlock.clear();
    dataBlock.shrink_to_fit();
    dataTexts.Clear();
    cellMap.clear();
    cellMap.shrink_to_fit();
}

void CQueryDoc::SetDefaultStartCell()
{
    const ExcelValue r1c1 = AskExcel(xlfGetWorkspace, WORKSPACE_R1C1);
    if (!r1c1.IsError() && BoolOf(r1c1) == false)
        startCellText = "A1";
    else
        startCellText = std::string(1, RowLetter()) + "1" + ColumnLetter() + "1";

    const std::optional<CellPosition> active = GetActiveCell();
    targetText = active ? GetCellAddress(active->row, active->column) : std::string();
    if (targetText.empty())
        targetText = startCellText;
}

std::string CQueryDoc::DimNameByResultIndex(int i) const
{
    if (i < 0 || i >= dimensionCount)
        return {};
    if (i < acrossCount)
        return ListItem(acrossNames, acrossCount - i - 1);
    if (i < acrossCount + downCount)
        return ListItem(downNames, acrossCount + downCount - i - 1);
    return ListItem(pageNames, pageCount + downCount + acrossCount - i - 1);
}

int CQueryDoc::EdgeOfResultIndex(int i) const
{
    if (i < 0 || i >= dimensionCount)
        return -1;
    if (i < acrossCount)
        return EDGE_ACROSS;
    return i < acrossCount + downCount ? EDGE_DOWN : EDGE_PAGE;
}

long CQueryDoc::GetDimSelectedCount(int edge, int position) const
{
    const int counts[] = {acrossCount, downCount, pageCount};
    const int firsts[] = {0, acrossCount, acrossCount + downCount};
    if (edge < 0 || edge >= EDGE_COUNT || position < 0 || position >= counts[edge])
        return -1;
    const int index = firsts[edge] + position;
    return InRange(index, dimensions.size()) && index < dimensionCount ? dimensions[index].selectedCount : -1;
}

std::vector<std::string> CQueryDoc::GetEdgeDimNames(int edge) const
{
    const int counts[] = {acrossCount, downCount, pageCount};
    const int firsts[] = {0, acrossCount, acrossCount + downCount};
    std::vector<std::string> names;
    if (edge < 0 || edge >= EDGE_COUNT)
        return names;
    for (int j = 0; j < counts[edge]; ++j)
        names.push_back(DimNameByResultIndex(firsts[edge] + j));
    return names;
}

int CQueryDoc::FindDimByName(std::string_view name) const
{
    for (int i = 0; i < dimensionCount && InRange(i, dimensions.size()); ++i)
        if (dimensions[i].name == name)
            return i;
    return -1;
}

int CQueryDoc::FindDimByDescription(std::string_view description) const
{
    for (int i = 0; i < dimensionCount && InRange(i, dimensions.size()); ++i)
        if (dimensions[i].description == description)
            return i;
    return -1;
}

std::vector<std::string> CQueryDoc::CollectDatabases() const
{
    std::vector<std::string> databases;
    if (measureList)
        for (const std::string& database : measureList->databases)
            if (std::ranges::find(databases, database) == databases.end())
                databases.push_back(database);
    return databases;
}

std::string CQueryDoc::MirrorSheetName() const
{
    return queryName.empty() ? std::string() : queryName + MIRROR_SHEET_SUFFIX;
}

std::string CQueryDoc::ImageSheetName() const
{
    return queryName.empty() ? std::string() : queryName + IMAGE_SHEET_SUFFIX;
}

std::string CQueryDoc::UsingClause() const
{
    std::string text = "using <";
    for (int i = 0; i < dimensionCount; ++i)
        if (i != measureDimIndex)
            text += " " + DimNameByResultIndex(i);
    return text + ">";
}

void CQueryDoc::FindMeasureDimension()
{
    for (int i = 0; i < dimensionCount; ++i)
    {
        const int entry = FindDimByName(DimNameByResultIndex(i));
        if (entry >= 0 && dimensions[entry].isMeasure)
        {
            measureDimIndex = i;
            return;
        }
    }
}

void CQueryDoc::SetCellMapEntry(int row, int column, int valueKind, long dataIndex)
{
    const long index = column + static_cast<long>(row) * Geometry().Width();
    if (row < 0 || column < 0 || index >= static_cast<long>(cellMap.size()))
        return;
    CellMapEntry& entry = cellMap[index];
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint16_t>(row);
    entry.valueKind = valueKind;
    entry.dataIndex = dataIndex;
}

const CellMapEntry* CQueryDoc::CellMapEntryAt(long index) const
{
    return index >= 0 && index < static_cast<long>(cellMap.size()) ? &cellMap[index] : nullptr;
}

long CQueryDoc::DataIndexOfCell(int row, int column) const
{
    const AreaGeometry geometry = Geometry();
    if (!geometry.HoldsDataCell(row, column))
        return -1;
    return geometry.DataRowOf(row) * dataColumnsFull + geometry.DataColumnOf(column) + pageOffset;
}

const DataCell* CQueryDoc::DataCellAt(long index) const
{
    return index >= 0 && index < cellCount && index < static_cast<long>(dataBlock.size()) ? &dataBlock[index] : nullptr;
}

long CQueryDoc::ResultRowOfCell(long q) const
{
    if (measureStride <= 0 || valueColumns <= 0)
        return q;
    return q / measureStride / valueColumns * measureStride + q % measureStride;
}

long CQueryDoc::ValueColumnOfCell(long q) const
{
    if (measureStride <= 0 || valueColumns <= 0)
        return 0;
    return q / measureStride % valueColumns;
}
