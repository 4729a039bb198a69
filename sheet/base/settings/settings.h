// The user's options, kept in the registry below HKEY_CURRENT_USER\Software\Tarvic\ZOVI\ExcelAddin\vnsheet.dll.
// A setter that fails answers false and changes nothing.
#pragma once

#include <optional>
#include <string>

class CSettings
{
public:
    static std::string GetDateFormat();
    static std::string GetDecimalFormat();
    static std::string GetLanguageDll();
    static std::string GetNASpell();
    // What stands for a missing value: the NA spelling, or "NA" when it is empty.
    static std::string GetNAText();
    static bool IsDefaultAttachReadOnly();
    static bool GetShowDropdown();
    static bool GetPreserveFormat();
    static bool GetWritePermanent();

    static bool SetDateFormat(const std::string& format);
    static bool SetDecimalFormat(const std::string& format);
    static bool SetLanguageDll(const std::string& name);
    static bool SetNASpell(const std::string& text);
    static bool SetDefaultAttachMode(bool readOnly);
    static bool SetShowDropdown(bool show);
    static bool SetPreserveFormat(bool preserve);
    static bool SetWritePermanent(bool permanent);

    // One formula filled over the data block, rather than one for each cell.
    static bool UsesOneFormula();
    // From this many data cells on a gauge is shown; nothing for never.
    static std::optional<long> GetGaugeThreshold();
    static bool IsDoubleClickEnabled();

    // Runs after each change of ShowDropdown, so that the page controls can be built again.
    static void SetShowDropdownObserver(void (*redraw)());

    // Set at the start and by a new date or decimal format, until the rendering has applied them.
    static bool HaveFormatsChanged();
    static void MarkFormatsApplied();

    // By the keywords of the macro API, in any case. Nothing, or false, for an unknown one.
    static std::optional<std::string> ReadOption(std::string_view keyword);
    static bool WriteOption(std::string_view keyword, const std::string& text);
};
