/*
 * Builds a query filled with known values and drives the real rendering code over it, with this
 * test program loaded as the add-in. Constructing a HandMadeQuery registers the worksheet
 * functions, then fills data and layout; Render can then write the sheets. Formulas on the image
 * sheet call back through the exported wrappers into the functions under test. The query lives in
 * the query manager, a singleton shared by successive queries.
 */
#include "tests/sheet/render/hand_made_query.h"

#include <gtest/gtest.h>

#include "sheet/app/singletons.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/image_formulas.h"
#include "sheet/render/page_controls.h"
#include "sheet/render/worksheet_functions.h"
#include "support/module.h"
#include "tests/harness/files.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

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

    PlaceSalesByTime(query);
    std::vector<DataCell> cells(24 + 1);
    // Time varies fastest: index 7 is Feb, Sales, Boots, East, from 1 + 0*3 + 1*6 + 0*12.
    for (long q = 0; q < 24; ++q)
        cells[q] = {{.val = {.num = static_cast<double>(q)}, .xltype = xltypeNum}, VALUEKIND_DOUBLE, 0};
    CountedTextStore texts;
    // The cell holds only a pointer, so the text store is handed to Hold together with the cells.
    cells[4].value = {.val = {.str = texts.Add("Big 'Tents'")}, .xltype = xltypeStr};
    cells[4].valueKind = VALUEKIND_TEXT;
    cells[5].value = query.Data().NaText();
    query.Data().Hold(std::move(cells), std::move(texts));

    // ASSERT_ macros cannot be used in a constructor, so a failure here is recorded and
    // construction continues.
    EXPECT_TRUE(query.SetStartCell(sheet + "!" + startCell));
    query.Layout().Arrange(query.Edges(), 2, 3, 2, 6);
    const AreaGeometry geometry = query.Geometry();
    query.Layout().MarkWritten(geometry.Width(), geometry.Height());
    query.Data().MapArea(geometry);
}

void HandMadeQuery::Render()
{
    std::string resultSheet;
    const IDSHEET image = query.CreateQuerySheets(resultSheet, KeepMirror::No);
    // On failure this leaves Render at once, but the calling test carries on.
    ASSERT_NE(image, NO_SHEET);
    WriteImageFormulas(query, image);
    SelectSheet(resultSheet);
    CreatePageControls(query, PageState::Reset);
    CopyValuesToSheet(query, CellFormats::Apply);
    query.SaveQueryDefinition();
}

TestLanguageLibrary::TestLanguageLibrary(spreadsheet::Spreadsheet& excel)
{
    RegisterWorksheetFunctions(excel);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    // For example, tests.exe gives testsL.enu in the same folder.
    m_path = std::string(path, strrchr(path, '.')) + "L.enu";
    CopyFileA(BinaryPath("VNSHEETL.enu").c_str(), m_path.c_str(), FALSE);
    OpenLanguageLibrary();
}

TestLanguageLibrary::~TestLanguageLibrary()
{
    // Windows won't delete a library that is still loaded, so closing comes first.
    CloseLanguageLibrary();
    DeleteFileA(m_path.c_str());
}
