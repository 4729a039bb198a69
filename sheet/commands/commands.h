// The add-in's commands: what Excel runs from the menu, from the double-click macro and from the macro API. Each
// finds the query under the active cell, does its work inside a CExcelSession, and answers 1 when it did its work.
#pragma once

#include <windows.h>

#include "standins/spreadsheet/xlcall.h"

class CQueryDoc;

extern "C" {
int WINAPI fRefreshData();
int WINAPI fDeleteQuery();
int WINAPI fRotate();
int WINAPI fUpdate();
int WINAPI fCommit();
int WINAPI fRollback();
int WINAPI fSelector();
int WINAPI fDrill();
int WINAPI fDeleteDataRow();
int WINAPI fDeleteDataCol();

// The menu passes 0: the wizard on a new query, which also serves the requests that recalculation posts. A step from
// 1 names no query, so it opens nothing.
int WINAPI fShowDialog(short step);
int WINAPI fOptions();
int WINAPI fDatabase();
int WINAPI fAboutDialog();
int WINAPI fHelp();
int WINAPI fHelpAPI();

// The double-click macro of a sheet with queries: the wizard, the selector or a drill, by the cell. Answers TRUE,
// so that Excel does not edit the cell.
LPXLOPER WINAPI vnDblClick();
// The macro of a page drop-down.
LPXLOPER WINAPI vnPageChange();
}

// The wizard of Run Wizard, on a new query from the first step; Rotate's, on the query under the active cell at the
// layout step; and the macro API's, on `query` at `step` (1 to 3; no query opens nothing). The first two serve the
// requests that recalculation posted first. Each answers as fShowDialog.
int OpenWizardOnNewQuery();
int OpenWizardToRotate();
int OpenWizardOn(CQueryDoc* query, int step);

// Shows `member` of the page dimension d, without the drop-down's questions: the member is written into the
// definition, and the page controls and the area's values follow.
void ShowPageMember(CQueryDoc& query, int d, long member);
