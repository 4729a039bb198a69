// A query document filled by hand, as a run would leave it, and a spreadsheet in which this test program stands in
// for the add-in, so that the image sheet's formulas reach the functions under test.
//
// Across MEASURES (SALES, UNITS) and TIME (JAN, FEB, MAR), down PRODUCT (TENTS, BOOTS), page GEOG (EAST, WEST).
// In result order: TIME, MEASURES, PRODUCT, GEOG. Data cell q holds the number q, except that cell 4 holds the text
// "Big 'Tents'" and cell 5 is missing.
#pragma once

#include <string>
#include <vector>

#include "sheet/query/query_doc.h"
#include "standins/spreadsheet/spreadsheet.h"

class HandMadeQuery
{
public:
    // On that sheet, which is added when missing, with the start cell there.
    // The add-in's singletons are made when missing; they stay for the next query.
    explicit HandMadeQuery(spreadsheet::Spreadsheet& excel, const std::string& sheet = "Sheet1",
                           const std::string& startCell = "C3");

    // The hidden sheets, the image formulas and the values in the user's cells, as a first render makes them.
    void Render();

    spreadsheet::Spreadsheet& excel;
    CQueryDoc& query; // the query manager's
};

// Makes Excel call this program's worksheet functions under their own names.
void RegisterWorksheetFunctions(spreadsheet::Spreadsheet& excel);

// The add-in's texts, from a copy of the language library beside this program, which it registers as the add-in.
class TestLanguageLibrary : Pinned
{
public:
    explicit TestLanguageLibrary(spreadsheet::Spreadsheet& excel);
    ~TestLanguageLibrary();

private:
    std::string m_path;
};
