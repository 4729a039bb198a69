#include "sheet/base/settings/settings.h"

#include "sheet/base/settings/profile.h"
#include "support/text.h"

namespace
{

constexpr char SECTION[] = "PVNWizard";
constexpr char READ_ONLY[] = "RO";
constexpr char READ_WRITE[] = "RW";
constexpr size_t THRESHOLD_DIGITS = 8;

// Once it is known not to be empty, the text is not read again.
struct TextSetting
{
    const char* key;
    const char* fallback;
    std::string cache;

    std::string Get()
    {
        if (cache.empty())
            cache = ReadProfileText(SECTION, key, fallback);
        return cache;
    }

    bool Set(const std::string& text)
    {
        if (!WriteProfileText(SECTION, key, text))
            return false;
        cache = text;
        return true;
    }
};

struct Switch
{
    const char* key;

    bool Get() const { return ReadProfileNumber(SECTION, key, 1) != 0; }
    bool Set(bool on) const { return WriteProfileNumber(SECTION, key, on); }
};

TextSetting dateFormat{"DateFormat", "m/d/yy"};
TextSetting decimalFormat{"DecimalFormat", "0.00"};
TextSetting languageDll{"LanguageDLL", "VNSHEETL.ENU"};
TextSetting naSpell{"NASpell", ""};
TextSetting attachMode{"DefaultAttachMode", READ_ONLY};
constexpr Switch SHOW_DROPDOWN{"ShowDropdown"};
constexpr Switch PRESERVE_FORMAT{"PreserveFormat"};
constexpr Switch WRITE_PERMANENT{"WritePermanent"};

bool formatsChanged = true;
void (*showDropdownObserver)() = nullptr;

struct Option
{
    const char* keyword;
    std::string (*read)();
    bool (*write)(const std::string&);
};

template <bool (*get)(), bool (*set)(bool)>
constexpr Option SwitchOption(const char* keyword)
{
    return {keyword, []() -> std::string { return get() ? "1" : "0"; },
            [](const std::string& text) { return set(text != "0"); }};
}

constexpr Option OPTIONS[] = {
    {"DATEFORMAT", CSettings::GetDateFormat, CSettings::SetDateFormat},
    {"DECIMALFORMAT", CSettings::GetDecimalFormat, CSettings::SetDecimalFormat},
    {"LANGUAGEDLL", CSettings::GetLanguageDll, CSettings::SetLanguageDll},
    {"NASPELL", CSettings::GetNASpell, CSettings::SetNASpell},
    SwitchOption<CSettings::GetShowDropdown, CSettings::SetShowDropdown>("SHOWDROPDOWN"),
    SwitchOption<CSettings::GetPreserveFormat, CSettings::SetPreserveFormat>("PRESERVEFORMAT"),
    SwitchOption<CSettings::GetWritePermanent, CSettings::SetWritePermanent>("WRITEPERMANENT"),
    {"DEFAULTATTACHMODE", []() -> std::string { return CSettings::IsDefaultAttachReadOnly() ? READ_ONLY : READ_WRITE; },
     [](const std::string& text) { return CSettings::SetDefaultAttachMode(EqualsNoCase(text, READ_ONLY)); }},
};

const Option* FindOption(std::string_view keyword)
{
    for (const Option& option : OPTIONS)
    {
        if (EqualsNoCase(keyword, option.keyword))
            return &option;
    }
    return nullptr;
}

} // namespace

std::string CSettings::GetDateFormat()
{
    return dateFormat.Get();
}

bool CSettings::SetDateFormat(const std::string& format)
{
    formatsChanged = true;
    return dateFormat.Set(format);
}

std::string CSettings::GetDecimalFormat()
{
    return decimalFormat.Get();
}

bool CSettings::SetDecimalFormat(const std::string& format)
{
    formatsChanged = true;
    return decimalFormat.Set(format);
}

std::string CSettings::GetLanguageDll()
{
    return languageDll.Get();
}

bool CSettings::SetLanguageDll(const std::string& name)
{
    return languageDll.Set(name);
}

std::string CSettings::GetNASpell()
{
    return naSpell.Get();
}

std::string CSettings::GetNAText()
{
    const std::string spelling = GetNASpell();
    return spelling.empty() ? "NA" : spelling;
}

bool CSettings::SetNASpell(const std::string& text)
{
    return naSpell.Set(text);
}

bool CSettings::IsDefaultAttachReadOnly()
{
    return EqualsNoCase(attachMode.Get(), READ_ONLY);
}

bool CSettings::SetDefaultAttachMode(bool readOnly)
{
    return attachMode.Set(readOnly ? READ_ONLY : READ_WRITE);
}

bool CSettings::GetShowDropdown()
{
    return SHOW_DROPDOWN.Get();
}

bool CSettings::SetShowDropdown(bool show)
{
    const bool written = SHOW_DROPDOWN.Set(show);
    if (written && showDropdownObserver)
        showDropdownObserver();
    return written;
}

void CSettings::SetShowDropdownObserver(void (*redraw)())
{
    showDropdownObserver = redraw;
}

bool CSettings::GetPreserveFormat()
{
    return PRESERVE_FORMAT.Get();
}

bool CSettings::SetPreserveFormat(bool preserve)
{
    return PRESERVE_FORMAT.Set(preserve);
}

bool CSettings::GetWritePermanent()
{
    return WRITE_PERMANENT.Get();
}

bool CSettings::SetWritePermanent(bool permanent)
{
    return WRITE_PERMANENT.Set(permanent);
}

bool CSettings::UsesOneFormula()
{
    return ReadProfileText(SECTION, "FormulaStyle", "1") == "1";
}

std::optional<long> CSettings::GetGaugeThreshold()
{
    long threshold = 0;
    bool negative = false;
    for (const char character : ReadProfileText(SECTION, "GaugeThreshold", "500").substr(0, THRESHOLD_DIGITS))
    {
        if (character == '-')
            negative = true;
        else if (character >= '0' && character <= '9')
            threshold = threshold * 10 + (character - '0');
        else
            return std::nullopt;
    }
    return negative && threshold != 0 ? std::nullopt : std::optional(threshold);
}

bool CSettings::IsDoubleClickEnabled()
{
    return ReadProfileText(SECTION, "EnableDblClick", "yes") == "yes";
}

bool CSettings::HaveFormatsChanged()
{
    return formatsChanged;
}

void CSettings::MarkFormatsApplied()
{
    formatsChanged = false;
}

std::optional<std::string> CSettings::ReadOption(std::string_view keyword)
{
    const Option* const option = FindOption(keyword);
    return option ? std::optional(option->read()) : std::nullopt;
}

bool CSettings::WriteOption(std::string_view keyword, const std::string& text)
{
    const Option* const option = FindOption(keyword);
    return option && option->write(text);
}
