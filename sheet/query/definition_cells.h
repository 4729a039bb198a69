// The cells of a definition sheet, one value a cell down a column. The writer, the reader and the row finder answer
// the same calls, so that one description of each column (definition_columns.h) serves to save, to read back and to
// find where a value stands.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sheet/base/excel/calls.h"

// The columns from B on, each named for what it holds.
enum class DefinitionColumn
{
    Query,         // the version, the query's name, the components' states, the databases, the measures' stride
    Dimensions,    // the dimensions in node order
    Edges,         // the names and counts of the three edges
    Members,       // the counts of the data block, then each dimension's members and page state in result order
    Start,         // the start cell and the first data cell
    DeletedLabels, // the labels that the user deleted
    SaveCount,     // how often the definition was saved
};

inline constexpr int DEFINITION_FIRST_ROW = 1;

constexpr int SheetColumnOf(DefinitionColumn column)
{
    return 1 + static_cast<int>(column);
}

// How a count or a position is kept in its cell: an Excel integer (16 bits) or an Excel number.
enum class Stored
{
    Integer,
    Number,
};

// More than any sheet could hold.
inline constexpr double MOST_MEMBERS = double{xlSheetRows} * xlSheetColumns;

// Goes down one column of the definition sheet, a row for each value read or written.
class Cursor
{
public:
    Cursor(IDSHEET sheet, int column, int row = DEFINITION_FIRST_ROW) : m_sheet(sheet), m_column(column), m_row(row) {}

    void Put(const XLOPER& value);
    void Put(std::string_view text) { Put(CountedText(text)); }
    void PutInteger(int number);
    void PutNumber(double number);
    void PutBool(bool flag);
    void PutLongText(std::string_view text);

    std::optional<std::string> Text();
    std::optional<double> Number() { return NumberOf(Get()); }
    std::optional<bool> Bool() { return BoolOf(Get()); }
    std::optional<std::string> LongText();

    int Row() const { return m_row; }

private:
    ExcelValue Get();
    void Skip() { ++m_row; }
    CellArea Here() const { return {m_row, m_row, m_column, m_column}; }

    IDSHEET m_sheet;
    int m_column;
    int m_row;
};

// Goes from column to column of one definition sheet.
class ColumnCursor
{
public:
    void Column(DefinitionColumn column) { m_cursor = Cursor(m_sheet, SheetColumnOf(column)); }

protected:
    ColumnCursor(IDSHEET sheet, DefinitionColumn column) : m_sheet(sheet), m_cursor(sheet, SheetColumnOf(column)) {}

    IDSHEET m_sheet;
    Cursor m_cursor;
};

class CellWriter : public ColumnCursor
{
public:
    CellWriter(IDSHEET sheet, DefinitionColumn column) : ColumnCursor(sheet, column) {}

    explicit operator bool() const { return true; }

    void Text(const std::string& text) { m_cursor.Put(text); }
    // A list shorter than its count is written out with empty texts.
    void Text(const std::vector<std::string>& list, int j)
    {
        m_cursor.Put(j < std::ssize(list) ? std::string_view(list[j]) : std::string_view());
    }
    void Text(const std::optional<std::string>& text) { m_cursor.Put(text.value_or("")); }
    // A text that is not there is left out.
    void LongText(const std::optional<std::string>& text)
    {
        if (text)
            m_cursor.PutLongText(*text);
    }
    void List(const std::vector<std::string>& list, double most)
    {
        Count(static_cast<int>(list.size()), most, Stored::Integer);
        for (const std::string& text : list)
            Text(text);
    }
    template <class Field>
    void Integer(const Field& field, std::optional<int> = {})
    {
        m_cursor.PutInteger(static_cast<int>(field));
    }
    // A long is kept as the unsigned 32-bit value it holds.
    void Number(long field) { m_cursor.PutNumber(static_cast<double>(static_cast<unsigned long>(field))); }
    void Number(int field) { m_cursor.PutNumber(field); }
    void Number(double field) { m_cursor.PutNumber(field); }
    void Bool(bool field) { m_cursor.PutBool(field); }
    void Count(int count, double, Stored stored) { Put(stored, count); }
    void Position(Stored stored, int field, int, const std::string&) { Put(stored, field); }
    void StartText(const std::string& text, const std::string&) { m_cursor.Put(text); }
    template <class List>
    void Grow(const List&, int)
    {
    }
    template <class List>
    void Sized(const List&, int)
    {
    }
    template <class RecordList, class WalkRecord>
    void Records(const RecordList& records, double, WalkRecord walkRecord)
    {
        m_cursor.PutInteger(static_cast<int>(records.size()));
        for (const auto& record : records)
            walkRecord(record.dimensionNames, record.memberNames);
    }

private:
    void Put(Stored stored, int number) { stored == Stored::Integer ? m_cursor.PutInteger(number) : Number(number); }
};

// Stops at the first cell of the wrong kind: the fields it reached keep what they had.
class CellReader : public ColumnCursor
{
public:
    CellReader(IDSHEET sheet, DefinitionColumn column) : ColumnCursor(sheet, column) {}

    explicit operator bool() const { return m_ok; }

    void Text(std::string& field) { Take(m_ok ? m_cursor.Text() : std::nullopt, field); }
    void Text(std::vector<std::string>& list, int j) { Text(list[j]); }
    void Text(std::optional<std::string>& field) { Take(m_ok ? m_cursor.Text() : std::nullopt, field); }
    void LongText(std::optional<std::string>& field) { Take(m_ok ? m_cursor.LongText() : std::nullopt, field); }
    // Holds the texts read, up to the first that is not one.
    void List(std::vector<std::string>& list, double most);
    void Bool(bool& field) { Take(m_ok ? m_cursor.Bool() : std::nullopt, field); }
    // With most, a count from 0 to most.
    template <class Field>
    void Integer(Field& field, std::optional<int> most = {})
    {
        Field read{};
        if (m_ok && TakeNumber(read) && (!most || (read >= 0 && read <= *most)))
            field = read;
        else
            m_ok = false;
    }
    template <class Field>
    void Number(Field& field)
    {
        m_ok = m_ok && TakeNumber(field);
    }
    // A whole number from 0 to most.
    void Count(int& count, double most, Stored);
    // A position off the sheet, or none, is no start either: the start cell's text goes.
    void Position(Stored, int& field, int limit, std::string& startText);
    // A start cell that is not text is none.
    void StartText(std::string& text, std::string& target);
    template <class List>
    void Grow(List& list, int count)
    {
        if (m_ok && std::ssize(list) < count)
            list.resize(count);
    }
    template <class List>
    void Sized(List& list, int count)
    {
        if (m_ok)
            list.assign(count, {});
    }
    // Only a record read whole is kept. A reading stopped before them leaves the records as they were.
    template <class RecordList, class WalkRecord>
    void Records(RecordList& records, double most, WalkRecord walkRecord)
    {
        if (!m_ok)
            return;
        records.clear();
        int count = 0;
        Count(count, most, Stored::Integer);
        for (int r = 0; m_ok && r < count; ++r)
        {
            std::vector<std::string> names, members;
            walkRecord(names, members);
            if (m_ok)
                records.emplace_back(std::move(names), std::move(members));
        }
    }

private:
    template <class T, class Field>
    void Take(const std::optional<T>& read, Field& field)
    {
        if (read)
            field = *read;
        m_ok = read.has_value();
    }
    // A number that the field cannot hold is refused like a cell of the wrong kind.
    template <class Field>
    bool TakeNumber(Field& field)
    {
        const std::optional<double> read = m_cursor.Number();
        if (!read)
            return false;
        if constexpr (std::is_integral_v<Field>)
        {
            if (!(*read > std::numeric_limits<Field>::min() - 1.0 && *read < std::numeric_limits<Field>::max() + 1.0))
                return false;
        }
        field = static_cast<Field>(*read);
        return true;
    }

    bool m_ok = true;
};

// Walks a column as the writer would, reading and writing nothing, to tell the row at which one field is kept.
class RowFinder
{
public:
    explicit RowFinder(const void* field) : m_field(field) {}

    std::optional<int> Found() const { return m_found; }
    explicit operator bool() const { return !m_found; }

    void Text(const std::string& field) { Pass(&field); }
    void Text(const std::vector<std::string>&, int) { Pass(nullptr); }
    template <class Field>
    void Integer(const Field& field, std::optional<int> = {})
    {
        Pass(&field);
    }
    template <class Field>
    void Number(const Field& field)
    {
        Pass(&field);
    }
    void Bool(const bool& field) { Pass(&field); }
    void Count(const int& count, double, Stored) { Pass(&count); }
    template <class List>
    void Grow(const List&, int)
    {
    }
    template <class List>
    void Sized(const List&, int)
    {
    }

private:
    void Pass(const void* field)
    {
        if (field == m_field)
            m_found = m_row;
        ++m_row;
    }

    const void* m_field;
    int m_row = DEFINITION_FIRST_ROW;
    std::optional<int> m_found;
};
