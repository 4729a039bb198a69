// The workbook's sheets, selected by name or by id, and hidden so that only a macro can show them again.
#pragma once

#include <string>
#include <string_view>

#include "sheet/base/excel/calls.h"

bool SelectSheetById(IDSHEET sheet);
bool SelectSheet(std::string_view name);
bool HideSheet(std::string_view name, bool hide);

// When a sheet that was shown for a while is hidden again: in any case, or only when showing it succeeded.
enum class HideAgain
{
    Always,
    IfShown,
};

// Shows a hidden sheet for the length of a scope, and hides it again at its end.
class [[nodiscard]] ShownSheet : Pinned
{
public:
    explicit ShownSheet(std::string name, HideAgain when = HideAgain::Always);
    ~ShownSheet();

    bool IsShown() const { return m_shown; }

private:
    std::string m_name;
    HideAgain m_when;
    bool m_shown;
};

// Selects a sheet again at the end of a scope, such as the user's sheet that the work leaves for hidden ones.
class [[nodiscard]] ReturnToSheet : Pinned
{
public:
    explicit ReturnToSheet(IDSHEET sheet) : m_sheet(sheet) {}
    ~ReturnToSheet() { SelectSheetById(m_sheet); }

private:
    IDSHEET m_sheet;
};
