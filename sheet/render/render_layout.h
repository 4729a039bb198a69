// The geometry of a query area as rendering sees it: rows and columns relative to the area's top-left cell, which is
// cell A1 of the image and mirror sheets. Page controls take the first two rows when there are page dimensions; the
// across labels follow, the last across dimension on top; the down labels stand left of the data, the last down
// dimension leftmost.
#pragma once

#include "sheet/excel/calls.h"

class CQueryDoc;

inline constexpr int CALCULATION_MANUAL = 3;

// The workbook's calculation mode; manual when Excel does not say.
int CalculationMode();

// Calculation is manual while it lives.
class ManualCalculation : Pinned
{
public:
    ManualCalculation();
    ~ManualCalculation();

private:
    int m_mode;
};

struct RenderLayout
{
    explicit RenderLayout(const CQueryDoc& document);

    // For result dimension d of its edge.
    int AcrossLabelRow(int d) const { return pageRows + acrossCount - 1 - d; }
    int DownLabelColumn(int d) const { return acrossCount + downCount - 1 - d; }
    // Cut at the sheet's last row.
    CellArea DataBlock() const;

    int pageRows;
    int acrossCount;
    int downCount;
    int firstDataRow; // the first row of the data block, relative
    int dataRows;
    int dataColumns;
};
