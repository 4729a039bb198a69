// What the session looks up in the data dictionary for the queries: objects, dimension values and measures.
#include "framework/framework.h"
#include "include/dataobjs/database.h"
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/server_object.h"
#include "sheet/session/dictionary_access.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{

// Measures are variables, formulas and relations; the user's own data only, sorted by long name.
constexpr WORD MEASURE_TYPES = ITERTYPE_FORMULA | ITERTYPE_RELATION | ITERTYPE_VARIABLE;
constexpr WORD MEASURE_FILTER = ITERFILTER_USER_DATA;
constexpr long FORMULA_TYPE_BIT = 0x2;

// Goes from the database name to its IDatabase and asks that for an iterator over the measure
// types. A failure at any step gives null, so callers need only one test.
ComPtr<IObjectIterator> MeasureIterator(const CAddInSession& session, std::string_view database)
{
    const ComPtr<IDatabase> found = QueryAs<IDatabase>(FindDatabaseObject(session, database));
    if (!found)
        return nullptr;
    SafeArray keys(SafeArrayCreateVector(VT_I2, 0, 1));
    if (!keys)
        return nullptr;
    LONG first = 0;
    short key = ITERSORT_LONG_NAME;
    SafeArrayPutElement(keys.Get(), &first, &key);
    Variant sortKeys;
    sortKeys.vt = VT_ARRAY | VT_I2;
    // Detach hands the array over to the variant, so that only one of the two goes on to free it.
    // The sort key has to be stored before this, as keys is empty afterwards.
    sortKeys.parray = keys.Detach();

    ComPtr<IComponent> iterator;
    if (!found->CreateIterator(MEASURE_TYPES, MEASURE_FILTER, &sortKeys, iterator.Put()))
        return nullptr;
    return QueryAs<IObjectIterator>(iterator.Get());
}

} // namespace

ComPtr<IDataDictionary> DictionaryOf(const CAddInSession& session)
{
    return QueryAs<IDataDictionary>(session.dictionary.Get());
}

IComponent* FindDatabaseObject(const CAddInSession& session, std::string_view name)
{
    const ComPtr<IDataDictionary> dictionary = DictionaryOf(session);
    IComponent* database = nullptr;
    // The interface takes a zero-terminated string, which a string_view need not be; the temporary
    // copy lives until the call is over.
    if (!dictionary || !dictionary->FindDatabase(std::string(name).c_str(), &database))
        return nullptr;
    return database;
}

void CAddInSession::SetHostReady(int on)
{
    // Callers may set the same state repeatedly, for instance once per database in a loop; only a
    // change reaches the host.
    if (on == hostReady)
        return;
    hostReady = on;
    if (hostApplication)
        hostApplication->SetReady(on);
}

IComponent* CAddInSession::GetDictionaryObject(std::string_view name)
{
    const ComPtr<IDataDictionary> found = DictionaryOf(*this);
    IComponent* object = nullptr;
    if (!found || !found->GetObject(std::string(name).c_str(), &object))
        return nullptr;
    return object;
}

BOOL CAddInSession::IsDimensionValue(std::string_view dimension, std::string_view value)
{
    // A cached dimension gives the final answer, a no included, until ClearDimensionValueCache
    // empties the list.
    for (const DimensionValueList& entry : dimensionValueCache)
        if (entry.dimension == dimension)
            return std::ranges::find(entry.values, value) != entry.values.end();

    IComponent* const object = GetDictionaryObject(dimension);
    const PropValue* const count = CompProperty(object, SRVPROP_MEMBER_COUNT);
    // A missing, non-short or zero count is answered without a cache entry, so the next call asks
    // the dictionary again.
    if (!count || count->value.vt != VT_I2 || count->value.iVal == 0)
        return FALSE;
    const PropValue* const members = CompProperty(object, SRVPROP_MEMBERS);
    std::vector<std::string> values =
        members && (members->value.vt & VT_ARRAY) ? SafeArrayTexts(members->value.parray) : std::vector<std::string>();
    // The count is a signed 16-bit value read as unsigned, so -25536 means 40000. The minimum
    // makes resize only cut: 10 texts with count 7 become 7, while 5 texts stay 5 instead of being
    // padded with empty ones that an empty value would match.
    values.resize(std::min<size_t>(values.size(), static_cast<WORD>(count->value.iVal)));
    // Searched before the list is moved into the cache.
    const bool seen = std::ranges::find(values, value) != values.end();
    dimensionValueCache.push_back({std::string(dimension), std::move(values)});
    return seen;
}

void CAddInSession::ClearDimensionValueCache()
{
    dimensionValueCache.clear();
}

void CAddInSession::RunBridgeCache()
{
    if (const ComPtr<IDataDictionary> found = DictionaryOf(*this))
        found->BridgeCache("", "");
}

// Fills three lists that share an index: name, label and formula flag of one measure stand at the
// same place, which FindMeasure and FindMeasureByLabel rely on.
int CAddInSession::SelectDatabase(std::string_view name)
{
    // A database that cannot be read must not leave the previous one's measures to be matched.
    measureNames.clear();
    measureLabels.clear();
    measureFlags.clear();
    const ComPtr<IObjectIterator> iterator = MeasureIterator(*this, name);
    if (!iterator)
        return 0;
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
    {
        const char* measure = nullptr;
        const char* description = nullptr;
        long type = 0;
        // Stops before anything is appended, so the lists stay equally long; the measures read so
        // far are kept and counted.
        if (!iterator->GetCurrent(&measure, &description, &type) || !measure)
            break;
        measureNames.emplace_back(measure);
        measureLabels.emplace_back(TextOrEmpty(description));
        measureFlags.push_back((type & FORMULA_TYPE_BIT) ? 1 : 0);
    }
    return static_cast<int>(measureNames.size());
}

int CAddInSession::CountMeasures(std::string_view name)
{
    const ComPtr<IObjectIterator> iterator = MeasureIterator(*this, name);
    long count = 0;
    // -1 tells a failed look-up from a database with 0 measures.
    if (!iterator || !CompReadLong(QueryAs<IComponent>(iterator.Get()).Get(), ITERPROP_COUNT, &count))
        return -1;
    return count;
}

BOOL CAddInSession::GetNthMeasureName(std::string_view name, int n, std::string& out)
{
    out.clear();
    const ComPtr<IDatabase> found = QueryAs<IDatabase>(FindDatabaseObject(*this, name));
    IComponent* measure = nullptr;
    const char* text = nullptr;
    // n is tested before the cast, as -1 would turn into 65535 as a WORD.
    if (!found || n < 0 || !found->GetNthMeasure(static_cast<WORD>(n), &measure) || !measure ||
        !measure->GetString(STRING_NAME, &text))
        return FALSE;
    out = TextOrEmpty(text);
    return TRUE;
}

BOOL CAddInSession::FindMeasure(std::string_view name, std::string& label, std::string& database, int& flag)
{
    label.clear();
    database.clear();
    flag = 0;
    // Loops over a copy, so a change to attachedNames during the look-ups cannot upset the loop.
    // The first attached database with the name wins and its measures stay selected; without a
    // match, those of the last one do.
    for (const std::string& attached : std::vector(attachedNames))
    {
        SelectDatabase(attached);
        const auto found = std::ranges::find(measureNames, name);
        if (found == measureNames.end())
            continue;
        const size_t j = found - measureNames.begin();
        label = measureLabels[j];
        database = attached;
        flag = measureFlags[j];
        return TRUE;
    }
    return FALSE;
}

BOOL CAddInSession::FindMeasureByLabel(std::string_view label, std::string& name)
{
    name.clear();
    for (const std::string& attached : std::vector(attachedNames))
    {
        SelectDatabase(attached);
        // Where labels repeat within a database, the first in iterator order gives the name.
        const auto found = std::ranges::find(measureLabels, label);
        if (found == measureLabels.end())
            continue;
        name = measureNames[found - measureLabels.begin()];
        return TRUE;
    }
    return FALSE;
}
