// The workbook's calculation mode, which rendering holds at manual while it writes formulas, so that Excel calculates
// the image sheet once, when it is asked to.
#pragma once

#include "sheet/base/excel/calls.h"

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
