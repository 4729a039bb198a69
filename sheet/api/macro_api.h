// The add-in's macro API: plain exports for Excel macros (by their registered names) and for the automation object.
// The callee removes its arguments. Texts come in zero-terminated; a VN* text result is a BSTR of single bytes that
// the caller frees (empty, never null, on failure); its VNM* twin answers a counted text in a buffer of its own, which
// the next call of that twin overwrites. Cell-addressed functions count rows (1 to 16384) and columns (1 to 256)
// from 1 and find the query whose area holds the cell.
#pragma once

#include <windows.h>
#include <ole2.h>

extern "C" {
// Options, connection and databases.
BSTR WINAPI VNGetOption(const char* keyword);
int WINAPI VNSetOption(const char* keyword, const char* value);
int WINAPI VNConnect(int prompt);
int WINAPI VNDisconnect();
int WINAPI VNDatabaseAttach(const char* database);
int WINAPI VNDatabaseDetach(const char* database);

// Menu commands on the query at a cell.
int WINAPI VNRefresh(short row, short column, const char* sheet);
int WINAPI VNCommit(short row, short column, const char* sheet);
int WINAPI VNRollback(short row, short column, const char* sheet);
int WINAPI VNWrite(short row, short column, const char* sheet);
int WINAPI VNDrill(short row, short column, const char* sheet);
int WINAPI VNSelector(short row, short column, const char* sheet);
int WINAPI VNRotate(short row, short column, const char* sheet);
int WINAPI VNDeleteQuery(short row, short column, const char* sheet);
int WINAPI VNChangePage(short row, short column, const char* sheet, short page, long member);

// Opens the wizard on the query at the page given by `step`, counted from 0 (databases and measures, layout, start
// cell); -1 starts a new query.
int WINAPI VNStartWizard(const char* query, short step);

// What the query at a cell holds. Edges count 0 across, 1 down, 2 page; indexes from 0 within the edge.
BSTR WINAPI VNGetQueryID(short row, short column, const char* sheet);
const char* WINAPI VNMGetQueryID(short row, short column, const char* sheet);
BSTR WINAPI VNGetCellQDR(short row, short column, const char* sheet);
const char* WINAPI VNMGetCellQDR(short row, short column, const char* sheet);
BSTR WINAPI VNGetChangeScript(short row, short column, const char* sheet, short n);
const char* WINAPI VNMGetChangeScript(short row, short column, const char* sheet, short n);
short WINAPI VNGetDimCount(short row, short column, const char* sheet);
short WINAPI VNGetDimEdgeCount(short row, short column, const char* sheet, short edge);
BSTR WINAPI VNGetDimensionName(short row, short column, const char* sheet, short edge, short index);
const char* WINAPI VNMGetDimensionName(short row, short column, const char* sheet, short edge, short index);
BSTR WINAPI VNGetDimensionDesc(short row, short column, const char* sheet, short edge, short index);
const char* WINAPI VNMGetDimensionDesc(short row, short column, const char* sheet, short edge, short index);
long WINAPI VNGetDimStatus(short row, short column, const char* sheet, short edge, short index);
int WINAPI VNIsMeasureDimension(short row, short column, const char* sheet, short edge, short index);
BSTR WINAPI VNGetSelectionScript(short row, short column, const char* sheet, short edge, short index);
const char* WINAPI VNMGetSelectionScript(short row, short column, const char* sheet, short edge, short index);
BSTR WINAPI VNGetSelectionSortScript(short row, short column, const char* sheet, short edge, short index);
const char* WINAPI VNMGetSelectionSortScript(short row, short column, const char* sheet, short edge, short index);
short WINAPI VNGetMeasureCount(short row, short column, const char* sheet);
BSTR WINAPI VNGetMeasureName(short row, short column, const char* sheet, short n);
const char* WINAPI VNMGetMeasureName(short row, short column, const char* sheet, short n);
BSTR WINAPI VNGetMeasureDatabase(short row, short column, const char* sheet, short n, short path);
const char* WINAPI VNMGetMeasureDatabase(short row, short column, const char* sheet, short n, short path);
long WINAPI VNGetPage(short row, short column, const char* sheet, short page);

// What a query holds, by its identifier.
BSTR WINAPI VNGetQueryStartCell(const char* query);
const char* WINAPI VNMGetQueryStartCell(const char* query);
short WINAPI VNGetFirstDataCellRow(const char* query);
short WINAPI VNGetFirstDataCellColumn(const char* query);
BSTR WINAPI VNGetFirstDataCellSheet(const char* query);
const char* WINAPI VNMGetFirstDataCellSheet(const char* query);

// A query built by a program: create, add measures, build the cube, lay it out, set the start cell, run.
BSTR WINAPI VNCreateQuery();
const char* WINAPI VNMCreateQuery();
int WINAPI VNAddMeasure(const char* query, const char* measure, const char* database);
int WINAPI VNRemoveMeasure(const char* query, const char* measure);
int WINAPI VNCreateCube(const char* query);
int WINAPI VNSetDimensionEdge(const char* query, const char* dimension, short edge, short position, int swap);
int WINAPI VNSetScript(const char* query, const char* dimension, const char* script, const char* sortScript);
// Row and column count from 0 here.
int WINAPI VNSetStartingCell(const char* query, short row, short column, const char* sheet);
int WINAPI VNRunQuery(const char* query);
}
