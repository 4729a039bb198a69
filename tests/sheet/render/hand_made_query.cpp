#include "tests/sheet/render/hand_made_query.h"

#include <gtest/gtest.h>

#include "sheet/app/singletons.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/worksheet_functions.h"
#include "support/module.h"
#include "tests/harness/files.h"

extern "C" {
__declspec(dllexport) LPXLOPER WINAPI TestGetDataCell(long index, const char* queryName)
{
    return vnGetDataCell(index, queryName);
}

__declspec(dllexport) LPXLOPER WINAPI TestGetDimLabel(short dimension, long member, const char* queryName)
{
    return vnGetDimLabel(dimension, member, queryName);
}

__declspec(dllexport) LPXLOPER WINAPI TestPageChange()
{
    return vnPageChange();
}
}

namespace
{

CQueryDoc& NewQuery()
{
    if (!QueryManager())
        CreateSingletons();
    return *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
}

} // namespace

void RegisterWorksheetFunctions(spreadsheet::Spreadsheet& excel)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    spreadsheet::AddIn& addIn = excel.App().addIn;
    if (!addIn.Module())
        addIn.Load(path);
    addIn.Register("TestGetDataCell", "RJC!#", "vnGetDataCell");
    addIn.Register("TestGetDimLabel", "RIJC!#", "vnGetDimLabel");
    addIn.Register("TestPageChange", "R", "vnPageChange");
}

HandMadeQuery::HandMadeQuery(spreadsheet::Spreadsheet& spreadsheet, const std::string& sheet,
                             const std::string& startCell)
    : excel(spreadsheet), query(NewQuery())
{
    const spreadsheet::Texts names = excel.SheetNames();
    if (std::ranges::find(names, sheet) == names.end())
        excel.AddSheet(sheet);
    excel.Activate(sheet);
    RegisterWorksheetFunctions(excel);

    query.dimensionCount = 4;
    query.acrossNames = "MEASURES!TIME!";
    query.downNames = "PRODUCT!";
    query.pageNames = "GEOG!";
    query.acrossCount = 2;
    query.downCount = 1;
    query.pageCount = 1;
    query.dimensions[0] = {"MEASURES", "Measures", 2, true};
    query.dimensions[1] = {"TIME", "Time", 3, false};
    query.dimensions[2] = {"PRODUCT", "Product", 2, false};
    query.dimensions[3] = {"GEOG", "Geography", 2, false};
    SetMembers(0, {"Jan", "Feb", "Mar"}, {"JAN", "FEB", "MAR"});
    SetMembers(1, {"Sales", "Units"}, {"SALES", "UNITS"});
    SetMembers(2, {"Tents", "Boots"}, {"TENTS", "BOOTS"});
    SetMembers(3, {"East", "West"}, {"EAST", "WEST"});
    query.measureDimIndex = 1;
    query.measureStride = 3;
    query.valueColumns = 2;
    query.dataColumns = query.dataColumnsFull = 6;
    query.dataRows = 2;
    query.cellCount = 24;

    const std::string text = "Big 'Tents'";
    query.dataBlock.resize(query.cellCount + 1);
    for (long q = 0; q < query.cellCount; ++q)
        query.dataBlock[q] = {{.val = {.num = static_cast<double>(q)}, .xltype = xltypeNum}, VALUEKIND_DOUBLE, 0};
    query.dataBlock[4].value = {.val = {.str = query.dataTexts.Add(text)}, .xltype = xltypeStr};
    query.dataBlock[4].valueKind = VALUEKIND_TEXT;
    query.dataBlock[5].value = query.naText;

    EXPECT_TRUE(query.SetStartCell(sheet + "!" + startCell));
    query.firstLabelRow = query.startRef.firstRow + PAGE_ROWS;
    query.firstDataRow = query.firstLabelRow + query.acrossCount;
    query.firstDataColumn = query.startRef.firstColumn + query.downCount;
    query.areaWidth = query.downCount + static_cast<int>(query.dataColumns);
    query.areaHeight = PAGE_ROWS + query.acrossCount + static_cast<int>(query.dataRows);
    query.cellMap.assign(static_cast<size_t>(query.areaWidth) * query.areaHeight + 1, {});
}

void HandMadeQuery::SetMembers(int d, std::vector<std::string> labels, std::vector<std::string> names)
{
    query.dimMembers[d].memberCount = static_cast<int>(names.size());
    query.dimMembers[d].memberLabels = std::move(labels);
    query.dimMembers[d].memberNames = std::move(names);
}

void HandMadeQuery::Render()
{
    std::string resultSheet;
    const IDSHEET image = query.CreateQuerySheets(resultSheet, false);
    ASSERT_NE(image, NO_SHEET);
    query.WriteImageFormulas(image);
    SelectSheet(resultSheet);
    query.CreatePageControls(true);
    query.CopyValuesToSheet(CellFormats::Apply);
    query.SaveQueryDefinition();
}

TestLanguageLibrary::TestLanguageLibrary(spreadsheet::Spreadsheet& excel)
{
    RegisterWorksheetFunctions(excel);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    m_path = std::string(path, strrchr(path, '.')) + "L.enu";
    CopyFileA(BinaryPath("VNSHEETL.enu").c_str(), m_path.c_str(), FALSE);
    OpenLanguageLibrary();
}

TestLanguageLibrary::~TestLanguageLibrary()
{
    CloseLanguageLibrary();
    DeleteFileA(m_path.c_str());
}
