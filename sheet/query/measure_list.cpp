/*
 * Keeps a query's measures in four lists where one index means one measure, and looks names up in
 * plain string lists. Writes go through SetEntry, which fills the same slot in each list, and
 * RemoveAt closes the gap in each, so indexes taken before a removal are stale after it. The
 * getters empty their output strings first, so a failed lookup never leaves an old value behind.
 */
#include "sheet/query/measure_list.h"

#include <algorithm>

#include "support/text.h"

namespace
{

template <class T>
void SetAt(std::vector<T>& list, size_t i, T value)
{
    // Writing past the end fills the gap with empty values: index 3 in a list of one leaves 1 and
    // 2 blank.
    if (list.size() <= i)
        list.resize(i + 1);
    list[i] = std::move(value);
}

int IndexIn(const std::vector<std::string>& list, std::string_view text)
{
    const auto found = std::ranges::find(list, text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

void CMeasureList::SetEntry(int i, std::string_view label, std::string_view name, std::string_view database, BYTE flag)
{
    if (i < 0)
        return;
    SetAt(labels, i, std::string(label));
    SetAt(names, i, std::string(name));
    SetAt(databases, i, std::string(database));
    SetAt(flags, i, flag);
}

void CMeasureList::Add(std::string_view label, std::string_view name, std::string_view database, BYTE flag)
{
    // The count is the first free index, so SetEntry grows the lists by one.
    SetEntry(GetCount(), label, name, database, flag);
}

bool CMeasureList::GetLabel(int i, std::string& label) const
{
    label.clear();
    if (i < 0 || i >= GetCount())
        return false;
    label = labels[i];
    return true;
}

bool CMeasureList::GetLabelAndDatabase(int i, std::string& label, std::string& database) const
{
    label.clear();
    database.clear();
    if (i < 0 || i >= GetCount() || i >= static_cast<int>(databases.size()))
        return false;
    label = labels[i];
    database = databases[i];
    return true;
}

BYTE CMeasureList::GetFlagOfName(std::string_view name) const
{
    const int i = IndexOfName(name);
    // An unknown name gives 0 too, the same answer as a measure whose flag is 0.
    return i >= 0 && i < static_cast<int>(flags.size()) ? flags[i] : 0;
}

bool CMeasureList::GetDatabaseOfName(std::string_view name, std::string& database) const
{
    database.clear();
    const int i = IndexOfName(name);
    if (i < 0 || i >= static_cast<int>(databases.size()))
        return false;
    database = databases[i];
    return true;
}

int CMeasureList::IndexOfName(std::string_view name) const
{
    return IndexIn(names, name);
}

bool CMeasureList::RemoveAt(int i)
{
    // Both lists erased unconditionally are checked before anything changes, so a refused removal
    // leaves the entry whole.
    if (i < 0 || i >= GetCount() || i >= static_cast<int>(databases.size()))
        return false;
    labels.erase(labels.begin() + i);
    databases.erase(databases.begin() + i);
    if (i < static_cast<int>(names.size()))
        names.erase(names.begin() + i);
    if (i < static_cast<int>(flags.size()))
        flags.erase(flags.begin() + i);
    return true;
}

bool CMeasureList::RemoveByLabel(std::string_view label)
{
    const int i = IndexIn(labels, label);
    return i >= 0 && RemoveAt(i);
}

void CMeasureList::RemoveAll()
{
    labels.clear();
    databases.clear();
    names.clear();
    flags.clear();
}

int CDimensionList::IndexOf(std::string_view text, LetterCase letterCase) const
{
    if (letterCase == LetterCase::Matters)
        return IndexIn(items, text);
    // The wanted text is converted once, each item as it is compared.
    const std::string wanted = ToUpper(text);
    const auto found = std::ranges::find_if(items, [&](const std::string& item) { return ToUpper(item) == wanted; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

bool CDimensionList::ContainsAll(const CDimensionList& other, LetterCase letterCase) const
{
    // Duplicates are not counted: A, A is contained in a list with a single A.
    return std::ranges::all_of(other.items, [&](const std::string& text) { return IndexOf(text, letterCase) >= 0; });
}
