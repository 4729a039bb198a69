/*
 * Makes the library's exports known to Excel from a single table, which serves registering them
 * all, removing their names and registering one on request. Each row becomes one REGISTER call.
 * Excel calls an export by its type text alone, so a row must agree with the function's real
 * signature.
 */
#include "sheet/base/addin/registration.h"

#include "sheet/base/excel/calls.h"
#include "support/text.h"

namespace
{

constexpr char CATEGORY[] = "Vantrel Spreadsheet Add-In";

// Becomes REGISTER's macro type: 1 for a worksheet function, 2 for a command.
enum class Kind
{
    Function,
    Command,
};

struct Registration
{
    const char* name; // of the export, and in Excel
    // The first letter is the result, the next ones are the arguments. IC is a short made from a C
    // string, as in VNGetFirstDataCellRow; a D stands for a string with its length in front. At
    // the end, ! makes a function volatile and # gives it the rights of a macro sheet.
    const char* typeText;
    // The default also covers the VN macro functions that return a value; just the first four rows
    // are worksheet functions.
    Kind kind = Kind::Command;
    const char* argumentText = "";
};

constexpr Registration REGISTRATIONS[] = {
    {"vnGetDataCell", "RJC!#", Kind::Function, "Arg"},
    {"vnGetDimLabel", "RIJC!#", Kind::Function, "Arg"},
    {"vnDblClick", "R", Kind::Function},
    {"vnPageChange", "R", Kind::Function},
    {"fShowDialog", "AI"},
    {"fRotate", "A"},
    {"fRollback", "A"},
    {"fCommit", "A"},
    {"fUpdate", "A"},
    {"fSelector", "A"},
    {"fDrill", "A"},
    {"fRefreshData", "A"},
    {"fDeleteQuery", "A"},
    {"fAboutDialog", "A"},
    {"fDatabase", "A"},
    {"fOptions", "A"},
    {"fHelp", "A"},
    {"fDeleteDataRow", "A"},
    {"fDeleteDataCol", "A"},
    {"fHelpAPI", "A"},
    {"VNMGetQueryID", "DIIC"},
    {"VNSetOption", "ACC"},
    {"VNRefresh", "AIIC"},
    {"VNGetDimCount", "IIIC"},
    {"VNRunQuery", "AC"},
    {"VNStartWizard", "ACI"},
    {"VNMGetSelectionScript", "DIICII"},
    {"VNMGetSelectionSortScript", "DIICII"},
    {"VNGetFirstDataCellRow", "IC"},
    {"VNGetFirstDataCellColumn", "IC"},
    {"VNMGetFirstDataCellSheet", "DC"},
    {"VNChangePage", "AIICIJ"},
    {"VNCommit", "AIIC"},
    {"VNGetDimEdgeCount", "IIICI"},
    {"VNIsMeasureDimension", "AIICII"},
    {"VNRollback", "AIIC"},
    {"VNDrill", "AIIC"},
    {"VNWrite", "AIIC"},
    {"VNSelector", "AIIC"},
    {"VNDeleteQuery", "AIIC"},
    {"VNMGetCellQDR", "DIIC"},
    {"VNSetStartingCell", "ACIIC"},
    {"VNMGetDimensionDesc", "DIICII"},
    {"VNMGetDimensionName", "DIICII"},
    {"VNGetDimStatus", "JIICII"},
    {"VNGetMeasureCount", "IIIC"},
    {"VNGetPage", "JIICI"},
    {"VNMGetMeasureName", "DIICI"},
    {"VNMGetQueryStartCell", "DC"},
    {"VNMCreateQuery", "D"},
    {"MakeConnection", "AA"},
    {"VNDatabaseAttach", "AC"},
    {"VNDatabaseDetach", "AC"},
    {"VNRotate", "AIIC"},
    {"VNMGetChangeScript", "DIICI"},
    {"VNMGetMeasureDatabase", "DIICIA"},
};

ExcelValue Register(const XLOPER& path, const Registration& row)
{
    const bool isCommand = row.kind == Kind::Command;
    return AskExcel(xlfRegister, path, row.name, row.typeText, row.name, row.argumentText, isCommand ? "2" : "1",
                    CATEGORY, isCommand ? "n" : "");
}

} // namespace

void RegisterNames()
{
    const ExcelValue path = AskExcel(xlGetName);
    // The answers are not looked at, so one name that Excel refuses does not keep the others out.
    for (const Registration& row : REGISTRATIONS)
        Register(path, row);
}

void UnregisterNames()
{
    // SET.NAME without a value deletes the name.
    for (const Registration& row : REGISTRATIONS)
        TellExcel(xlfSetName, row.name);
}

extern "C" LPXLOPER WINAPI xlAutoRegister(LPXLOPER name)
{
    static XLOPER answer;
    // Stays the answer for a null name and for one that the table lacks.
    answer = ErrorValue(xlerrValue);
    for (const Registration& row : REGISTRATIONS)
    {
        // Case is ignored, so VNREFRESH finds VNRefresh.
        if (name && EqualsNoCase(TextOf(*name), row.name))
        {
            answer = Register(AskExcel(xlGetName), row).HandToExcel();
            break;
        }
    }
    return &answer;
}
