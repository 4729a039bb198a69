// Putting a query that has just been run on its worksheet: its layout, the hidden sheets and their formulas, the page
// controls and the values in the user's cells.
#pragma once

class CLayoutChange;
class CQueryDoc;

// The whole render of a query just run; keepMirror reshapes the existing area from previousLayout.
bool WriteFormulas(CQueryDoc& query, bool keepMirror, const CLayoutChange* previousLayout);
