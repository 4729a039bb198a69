// Workbooks as text files, a line for each sheet, cell, width, name and control. Sheet ids are not kept.
#pragma once

#include "standins/spreadsheet/model/workbook.h"

namespace spreadsheet
{
// Formulas are written in A1 style, with the list separator of `notation`. The workbook takes the file's name.
void SaveWorkbook(Workbook& book, const std::string& path, const Notation& notation);
std::shared_ptr<Workbook> LoadWorkbook(const std::string& path, const Notation& notation);
} // namespace spreadsheet
