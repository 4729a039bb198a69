// The controls that choose the member of each page dimension, above the query's labels: drop-downs, or labels when
// the user has switched drop-downs off.
#pragma once

class CQueryDoc;
enum class PageState; // sheet/query/query_doc.h

// A drop-down or a label for each page dimension, in the row of the start cell; with the page state reset, each page
// dimension's state starts anew (CQueryDoc::ResetPageStride).
void CreatePageControls(CQueryDoc& query, PageState pageState);
// Widens the page controls' columns that are too narrow to show them.
void WidenPageColumns(const CQueryDoc& query);
// The member that each page drop-down shows, into the query's page state and its definition sheet.
void ReadPageSelections(CQueryDoc& query);

// The page controls of all placed queries, built again after the user switched between drop-downs and labels.
void RedrawPageControls();
