// Putting a query that has just been run on its worksheet: its layout, the hidden sheets and their formulas, the page
// controls and the values in the user's cells.
#pragma once

class CLayoutChange;
class CQueryDoc;
enum class KeepMirror; // sheet/query/query_doc.h

// The whole render of a query just run; with the mirror kept, the existing area is reshaped from previousLayout.
bool WriteFormulas(CQueryDoc& query, KeepMirror mirror, const CLayoutChange* previousLayout);
