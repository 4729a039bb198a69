// A query placed by hand: its document in the query manager, and its mirror and image sheets written cell by cell as
// rendering writes them. Across TIME (JAN, FEB, MAR), down PRODUCT (TENTS, BOOTS), with one measure and no page.
#pragma once

#include <string>

#include "sheet/app/singletons.h"
#include "sheet/base/excel/names.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/query/sheet_names.h"
#include "sheet/session/session.h"
#include "standins/spreadsheet/spreadsheet.h"

class PlacedQueries
{
public:
    PlacedQueries() { CreateSingletons(); }
    ~PlacedQueries()
    {
        DestroySingletons();
        DestroySession();
    }

    // At a start cell of the active sheet, 0-based. The image holds one data formula per cell, numbered.
    CQueryDoc& Place(spreadsheet::Spreadsheet& excel, const std::string& name, int row, int column)
    {
        CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, name.c_str());
        const std::string sheet = excel.ActiveSheet().name;
        query.Layout().MoveStartTo({*ActiveSheetId(), row, row, column, column});
        query.Edges().Reset(2);
        query.Edges().Place(EDGE_ACROSS, "TIME");
        query.Edges().Place(EDGE_DOWN, "PRODUCT");
        query.Dimensions()[0] = {"TIME", "Time", 3, false};
        query.Dimensions()[1] = {"PRODUCT", "Product", 2, false};
        SetMembers(query.Members()[0], {"JAN", "FEB", "MAR"});
        SetMembers(query.Members()[1], {"TENTS", "BOOTS"});
        query.Layout().Arrange(query.Edges(), 0, 1, 2, 3);
        query.Layout().MarkWritten(4, 3);
        query.Data().MapArea(query.Geometry());

        excel.Select(CellName(row, column));
        DefineName(name);
        excel.AddSheet(name + "-2");
        excel.Activate(name + "-2");
        for (int r = 0; r < query.Layout().AreaHeight(); ++r)
            for (int c = 0; c < query.Layout().AreaWidth(); ++c)
                excel.Type(CellName(r, c), "=" + QuotedSheetName(sheet) + "!" + CellName(row + r, column + c));
        query.Sheets().mirrorId = *ActiveSheetId();
        excel.AddSheet(name + "-3");
        excel.Activate(name + "-3");
        const std::string named = ", \"" + name + "\")";
        for (int c = 0; c < 3; ++c)
            excel.Type(CellName(0, 1 + c), "=vnGetDimLabel(0, " + std::to_string(c) + named);
        for (int r = 0; r < 2; ++r)
        {
            excel.Type(CellName(1 + r, 0), "=vnGetDimLabel(1, " + std::to_string(r) + named);
            for (int c = 0; c < 3; ++c)
                excel.Type(CellName(1 + r, 1 + c), "=vnGetDataCell(000000000" + std::to_string(r * 3 + c) + named);
        }
        query.Sheets().imageId = *ActiveSheetId();
        HideSheet(name + "-2", true);
        HideSheet(name + "-3", true);
        excel.Activate(sheet);
        return query;
    }

    static std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row + 1); }

private:
    static void SetMembers(CDimMembers& members, std::vector<std::string> names)
    {
        members.memberCount = static_cast<int>(names.size());
        members.memberLabels = names;
        members.memberNames = std::move(names);
    }
};
