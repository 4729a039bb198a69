#include "sheet/excel/sheets.h"

bool SelectSheetById(IDSHEET sheet)
{
    const ExcelValue name = AskExcel(xlSheetNm, SheetArea(sheet, {0, 0, 0, 0}));
    return name.IsText() && SelectSheet(TextOf(name));
}

bool SelectSheet(std::string_view name)
{
    return TellExcel(xlcWorkbookSelect, name);
}

bool HideSheet(std::string_view name, bool hide)
{
    // Hidden so that only a macro can show it again.
    return hide ? TellExcel(xlcWorkbookHide, name, true) : TellExcel(xlcWorkbookUnhide, name);
}
