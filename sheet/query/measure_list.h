// Two small lists that several pieces share. CMeasureList is a query's measures: label, name, database and the
// formula flag, in the order they were added, names not unique. CDimensionList is a list of dimension names with a
// lookup that may ignore case. All comparisons are exact unless a call says otherwise; the first match wins.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class CCubeQuery;

class CMeasureList
{
public:
    void SetEntry(int i, std::string_view label, std::string_view name, std::string_view database, BYTE flag);
    void Add(std::string_view label, std::string_view name, std::string_view database, BYTE flag);
    int GetCount() const { return static_cast<int>(labels.size()); }
    bool IsEmpty() const { return GetCount() <= 0; }

    bool GetLabel(int i, std::string& label) const;
    bool GetLabelAndDatabase(int i, std::string& label, std::string& database) const;
    BYTE GetFlagOfName(std::string_view name) const;
    bool GetDatabaseOfName(std::string_view name, std::string& database) const;
    int IndexOfName(std::string_view name) const;

    bool RemoveAt(int i);
    bool RemoveByLabel(std::string_view label);
    void RemoveAll();

    // From the cube's measures, with label, database and flag as the session finds them over the attached databases.
    void RebuildFromCube(const CCubeQuery& cube);

    // Parallel lists of one length.
    std::vector<std::string> labels;
    std::vector<std::string> databases;
    std::vector<std::string> names;
    std::vector<BYTE> flags; // 1 for a formula measure, which cannot be written
};

// Whether a dimension list's lookup tells names apart by their case.
enum class LetterCase
{
    Matters,
    Ignored,
};

class CDimensionList
{
public:
    CDimensionList() = default;
    explicit CDimensionList(const std::vector<std::string>& other) : items(other) {}

    void CopyFrom(const std::vector<std::string>& other) { items = other; }
    // -1 when absent.
    int IndexOf(std::string_view text, LetterCase letterCase) const;
    // True for an empty other list.
    bool ContainsAll(const CDimensionList& other, LetterCase letterCase) const;

    std::vector<std::string> items;
};
