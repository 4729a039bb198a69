// Calculates formulas. Nothing is calculated unless asked for, and then everything on the sheets named.
#pragma once

#include <functional>
#include <span>

#include "standins/spreadsheet/model/workbook.h"

namespace spreadsheet
{
// Answers a formula's call of a function. It may change the workbook.
using FunctionCaller =
    std::function<Value(const std::string& name, std::span<const Value> arguments, Sheet& sheet, Position cell)>;

// References give the values that their cells hold now.
Value Evaluate(const Formula& formula, const Workbook& book, Sheet& sheet, Position cell, const FunctionCaller& call);

// A formula comes after those of the same sheets that it refers to. A circular reference gives the old value.
void Calculate(const Workbook& book, const Workbook::SheetList& sheets, const FunctionCaller& call);
} // namespace spreadsheet
