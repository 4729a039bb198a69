#include "sheet/base/excel/sheets.h"

#include <utility>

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

ShownSheet::ShownSheet(std::string name, HideAgain when)
    : m_name(std::move(name)), m_when(when), m_shown(HideSheet(m_name, false))
{
}

ShownSheet::~ShownSheet()
{
    if (m_shown || m_when == HideAgain::Always)
        HideSheet(m_name, true);
}
