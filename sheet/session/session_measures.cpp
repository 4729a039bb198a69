// Measures of the selected database, data objects by name, and which values a dimension has.
#include "sheet/session/session.h"

#include <algorithm>

#include "framework/framework.h"
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/server_object.h"
#include "support/ole_values.h"

namespace
{

// The measures of a database: variables, formulas and relations that hold the user's data, by long name.
constexpr WORD MEASURE_TYPES = ITERTYPE_FORMULA | ITERTYPE_RELATION | ITERTYPE_VARIABLE;
constexpr WORD MEASURE_FILTER = ITERFILTER_USER_DATA;

// MeasureIterator passes this as its sort keys: a one-element array of 16-bit integers, indexed
// from 0. The holder is empty if the array can't be created.
SafeArray SortByLongName()
{
    SAFEARRAYBOUND bound{1, 0};
    SafeArray keys(SafeArrayCreate(VT_I2, 1, &bound));
    LONG index = 0;
    short key = ITERSORT_LONG_NAME;
    if (keys)
        SafeArrayPutElement(keys.Get(), &index, &key);
    return keys;
}

// Copies up to count names out of the object's member array. A property that is missing or is not
// an array of strings gives an empty list, and the first element that can't be read ends the list
// early.
std::vector<std::string> MemberNames(IComponent* object, WORD count)
{
    std::vector<std::string> names;
    const PropValue* members = CompProperty(object, SRVPROP_MEMBERS);
    if (!members || members->value.vt != (VT_ARRAY | VT_BSTR) || !members->value.parray)
        return names;
    for (LONG index = 0; index < LONG{count}; ++index)
    {
        BSTR element = nullptr;
        if (FAILED(SafeArrayGetElement(members->value.parray, &index, &element)))
            break;
        // SafeArrayGetElement hands out a copy of the string, so each one has to be freed here;
        // the owner does that at the end of the pass.
        const Bstr owned(element);
        names.push_back(BstrText(owned.Get()));
    }
    return names;
}

} // namespace

// Null when the database is not found, the sort keys can't be made or the iterator is refused.
// SelectDatabase then lists nothing and CountMeasures returns -1.
ComPtr<IComponent> CAddInSession::MeasureIterator(std::string_view name) const
{
    const ComPtr<IDatabase> database = QueryAs<IDatabase>(FindDatabase(name));
    if (!database)
        return nullptr;
    SafeArray keys = SortByLongName();
    if (!keys)
        return nullptr;
    // The variant only borrows the array that keys owns. Clearing it with VariantClear as well
    // would free the array twice.
    VARIANT sortKeys{};
    sortKeys.vt = VT_ARRAY | VT_I2;
    sortKeys.parray = keys.Get();
    ComPtr<IComponent> iterator;
    if (!database->CreateIterator(MEASURE_TYPES, MEASURE_FILTER, &sortKeys, iterator.Put()))
        return nullptr;
    return iterator;
}

// Refills the measure lists, which run in parallel: the same index in each belongs to the same
// measure, so they must be cleared and extended together. A result of 0 means no measures or no
// iterator.
int CAddInSession::SelectDatabase(std::string_view name)
{
    // A failure must not leave the measures of another database to be matched.
    measureNames.clear();
    measureLabels.clear();
    measureFlags.clear();
    const ComPtr<IObjectIterator> iterator = QueryAs<IObjectIterator>(MeasureIterator(name).Get());
    if (!iterator)
        return 0;
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
    {
        const char* measure = nullptr;
        const char* description = nullptr;
        long type = 0;
        // The iterator gives an empty description as null; only a missing name ends the list.
        if (!iterator->GetCurrent(&measure, &description, &type) || !measure)
            break;
        measureNames.emplace_back(measure);
        measureLabels.emplace_back(description ? description : "");
        // 1 marks a formula; a variable or a relation gets 0.
        measureFlags.push_back((type & ITERTYPE_FORMULA) ? 1 : 0);
    }
    return static_cast<int>(measureNames.size());
}

// Asks the iterator for its count instead of walking it, so the lists of the selected database
// stay as they are. -1 tells a failure from a count of 0.
int CAddInSession::CountMeasures(std::string_view name)
{
    const ComPtr<IComponent> iterator = MeasureIterator(name);
    long count = 0;
    if (!iterator || !CompReadLong(iterator.Get(), ITERPROP_COUNT, &count))
        return -1;
    return static_cast<int>(count);
}

BOOL CAddInSession::GetNthMeasureName(std::string_view name, int n, std::string& out)
{
    out.clear();
    const ComPtr<IDatabase> database = QueryAs<IDatabase>(FindDatabase(name));
    IComponent* measure = nullptr;
    // A negative n is refused before the cast, which would turn -1 into 65535.
    if (!database || n < 0 || !database->GetNthMeasure(static_cast<WORD>(n), &measure) || !measure)
        return FALSE;
    const char* text = nullptr;
    if (!measure->GetString(0, &text) || !text)
        return FALSE;
    out = text;
    return TRUE;
}

// Goes through attachedNames in order, so if two databases hold the name, the earlier one wins.
// Each database tried is selected on the way, which leaves the measure lists filled from the last
// one tried. The comparison is exact, case included.
BOOL CAddInSession::FindMeasure(std::string_view name, std::string& label, std::string& database, int& flag)
{
    label.clear();
    database.clear();
    flag = 0;
    for (const std::string& attached : attachedNames)
    {
        SelectDatabase(attached);
        const auto found = std::ranges::find(measureNames, name);
        if (found == measureNames.end())
            continue;
        const size_t index = found - measureNames.begin();
        label = measureLabels[index];
        database = attached;
        flag = measureFlags[index];
        return TRUE;
    }
    return FALSE;
}

// Selects databases on the way as FindMeasure does. Missing descriptions are stored as empty
// labels, so an empty label matches the first measure without a description.
BOOL CAddInSession::FindMeasureByLabel(std::string_view label, std::string& name)
{
    name.clear();
    for (const std::string& attached : attachedNames)
    {
        SelectDatabase(attached);
        const auto found = std::ranges::find(measureLabels, label);
        if (found == measureLabels.end())
            continue;
        name = measureNames[found - measureLabels.begin()];
        return TRUE;
    }
    return FALSE;
}

IComponent* CAddInSession::GetDictionaryObject(std::string_view name)
{
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* object = nullptr;
    // GetObject takes a terminated string, which a string_view does not promise.
    const std::string text(name);
    return data && data->GetObject(text.c_str(), &object) ? object : nullptr;
}

// The first question about a dimension reads its values into the cache, and later ones are
// answered from there until the cache is cleared. A dimension without a usable count is not
// cached, so it is looked up again next time.
BOOL CAddInSession::IsDimensionValue(std::string_view dimension, std::string_view value)
{
    const auto cached = std::ranges::find(dimensionValueCache, dimension, &DimensionValueList::dimension);
    if (cached != dimensionValueCache.end())
        return std::ranges::find(cached->values, value) != cached->values.end();

    IComponent* object = GetDictionaryObject(dimension);
    const PropValue* count = CompProperty(object, SRVPROP_MEMBER_COUNT);
    if (!count || count->value.vt != VT_I2 || count->value.iVal == 0)
        return FALSE;
    DimensionValueList& entry = dimensionValueCache.emplace_back();
    entry.dimension = dimension;
    // The cast reads the signed 16-bit count as unsigned: an iVal of -25536 becomes 40000.
    entry.values = MemberNames(object, static_cast<WORD>(count->value.iVal));
    return std::ranges::find(entry.values, value) != entry.values.end();
}

void CAddInSession::ClearDimensionValueCache()
{
    dimensionValueCache.clear();
}

void CAddInSession::RunBridgeCache()
{
    if (const ComPtr<IDataDictionary> data = Dictionary())
        data->BridgeCache("", "");
}
