// Splitting texts into arrays of BSTR, and joining them again.
#include "framework/variants.h"

#include <span>

#include "support/ole_values.h"
#include "support/text.h"

namespace
{
// The elements of an array of BSTR, locked for the length of the scope. Any other array shows none.
class LockedTexts : Pinned
{
public:
    explicit LockedTexts(SAFEARRAY* array)
    {
        if (array && array->cDims == 1 && (array->fFeatures & FADF_BSTR) && SUCCEEDED(SafeArrayLock(array)))
            m_array = array;
    }

    ~LockedTexts()
    {
        if (m_array)
            SafeArrayUnlock(m_array);
    }

    std::span<BSTR> Elements() const
    {
        if (!m_array)
            return {};
        return {static_cast<BSTR*>(m_array->pvData), m_array->rgsabound[0].cElements};
    }

private:
    SAFEARRAY* m_array = nullptr;
};

std::vector<std::wstring_view> SplitWide(std::wstring_view text, std::wstring_view separator)
{
    std::vector<std::wstring_view> pieces;
    while (!separator.empty())
    {
        const size_t end = text.find(separator);
        if (end == std::wstring_view::npos)
            break;
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

BSTR JoinAlternating(SAFEARRAY* array, std::string_view beforeOdd, std::string_view beforeEven)
{
    const std::vector<std::string> texts = SafeArrayTexts(array);
    if (texts.empty())
        return nullptr;

    std::string joined = texts[0];
    for (size_t i = 1; i < texts.size(); ++i)
    {
        joined += i % 2 == 1 ? beforeOdd : beforeEven;
        joined += texts[i];
    }
    return MakeBstr(joined).Detach();
}
} // namespace

SAFEARRAY* SplitToSafeArray(const char* text, char separator)
{
    const char separatorText[] = {separator, '\0'};
    return SplitToSafeArrayStr(text, separatorText);
}

SAFEARRAY* SplitToSafeArrayStr(const char* text, const char* separator)
{
    // Splitting after the conversion keeps the second byte of a double-byte character from passing as a separator.
    const std::wstring wideText = ToWide(TextOrEmpty(text));
    const std::vector<std::wstring_view> pieces = SplitWide(wideText, ToWide(TextOrEmpty(separator)));

    SafeArray array(SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(pieces.size())));
    const LockedTexts locked(array.Get());
    const std::span<BSTR> elements = locked.Elements();
    if (elements.empty())
        return nullptr;

    for (size_t i = 0; i < pieces.size(); ++i)
    {
        elements[i] = SysAllocStringLen(pieces[i].data(), static_cast<UINT>(pieces[i].size()));
        if (!elements[i])
            return nullptr;
    }
    return array.Detach();
}

std::vector<std::string> SafeArrayTexts(SAFEARRAY* array)
{
    const LockedTexts locked(array);
    std::vector<std::string> texts;
    for (const BSTR element : locked.Elements())
        texts.push_back(BstrText(element));
    return texts;
}

BSTR JoinSafeArray(SAFEARRAY* array, char separator)
{
    const char separatorText[] = {separator, '\0'};
    return JoinSafeArrayStr(array, separatorText);
}

BSTR JoinSafeArrayStr(SAFEARRAY* array, const char* separator)
{
    return JoinAlternating(array, TextOrEmpty(separator), TextOrEmpty(separator));
}

BSTR JoinSafeArrayPairs(SAFEARRAY* array, const char* first, const char* second)
{
    const bool hasFirst = !TextOrEmpty(first).empty();
    const bool hasSecond = !TextOrEmpty(second).empty();
    if (hasFirst && hasSecond)
        return JoinAlternating(array, first, second);
    if (hasFirst || hasSecond)
        return JoinSafeArrayStr(array, hasFirst ? first : second);
    return JoinSafeArray(array, ';');
}
