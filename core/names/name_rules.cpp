// What makes a valid name, and the forms in which names are stored and compared.
#include <algorithm>
#include <vector>

#include "core/names/names.h"
#include "core/text/text.h"

using namespace core;

namespace
{

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 128;
}

bool IsNationalLetter(char c)
{
    return !IsAscii(c) && IsCharAlphaA(c);
}

bool CanStartName(char c)
{
    return c == '.' || c == '_' || IsCharAlphaA(c);
}

bool CanBeInName(char c)
{
    return c == '.' || c == '_' || IsCharAlphaNumericA(c);
}

std::string_view TrimWhiteSpace(std::string_view name)
{
    name.remove_prefix(std::min(name.find_first_not_of(WHITE_SPACE), name.size()));
    return name.substr(0, name.find_last_not_of(WHITE_SPACE) + 1);
}

bool IsValidShortName(std::string_view name)
{
    return !name.empty() && name.size() <= DMNAME_MAXSHORT && CanStartName(name.front()) &&
           std::ranges::all_of(name, [](char c) { return IsAscii(c) && CanBeInName(c); });
}

// It must be more than numbers.
bool IsValidLongName(std::string_view name)
{
    if (name.size() > DMNAME_MAXLONG)
        return false;
    bool hasWord = false;
    char previous = ' ';
    for (const char c : name)
    {
        if (c != ' ' && !CanBeInName(c))
            return false;
        hasWord = hasWord || IsNationalLetter(c) || (previous == ' ' && CanStartName(c));
        previous = c;
    }
    return hasWord;
}

bool IsValidName(std::string_view trimmed, int kind)
{
    return kind == DMSL_SHORT ? IsValidShortName(trimmed) : IsValidLongName(trimmed);
}

std::string WithSingleBlanks(std::string_view name)
{
    std::string result;
    std::ranges::unique_copy(name, std::back_inserter(result), [](char a, char b) { return a == ' ' && b == ' '; });
    return result;
}

} // namespace

std::string core::CanonicalForm(std::string_view longName)
{
    std::vector<std::string> words(1);
    for (const char c : longName.substr(0, DMNAME_MAXLONG))
    {
        if (c == ' ' || IsNationalLetter(c))
            words.emplace_back();
        else
            words.back() += c;
    }
    std::erase(words, "");
    // In the order of the user's language, where case counts last; by bytes, "Sales" would come before "north".
    std::ranges::stable_sort(words, [](const auto& a, const auto& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });

    std::string form;
    for (const std::string& word : words)
        form += (form.empty() ? "" : " ") + word;
    return form;
}

DWORD WINAPI BDM_NameValidate(const char* name, int kind, DM_HANDLE heap)
{
    if (!name || !*name)
        return 0;
    const OwnedBlock workingCopy = StoreString(name, heap);
    if (PoolFailed(!workingCopy, DMPOOL_NO_BLOCK, 15223))
        return 0;
    const std::string_view trimmed = TrimWhiteSpace(static_cast<const char*>(Heap_GetAddress(workingCopy.Get())));
    if (!IsValidName(trimmed, kind))
        return 0;
    OwnedBlock stored = StoreString(WithSingleBlanks(trimmed), heap);
    PoolFailed(!stored, DMPOOL_NO_BLOCK, 15224);
    return stored.Detach();
}

DWORD WINAPI BDM_NameCopy(const char* name, DM_HANDLE heap, int kind)
{
    if (IsNameKind(kind))
        return BDM_NameValidate(name, kind, heap);
    if (!name || !*name)
        return 0;
    OwnedBlock copy = StoreString(name, heap);
    PoolFailed(!copy, DMPOOL_NO_BLOCK, 15222);
    return copy.Detach();
}

BOOL WINAPI DM_IsNameValid(DM_HANDLE task, const char* name, int kind)
{
    if (!RequireTask(task, 10900) || Refuse(!name, DMMSG_MISSING_STRING, 10901) ||
        Refuse(!IsNameKind(kind), DMMSG_BAD_NAME_KIND, 10902))
        return FALSE;
    return IsValidName(TrimWhiteSpace(name), kind);
}
