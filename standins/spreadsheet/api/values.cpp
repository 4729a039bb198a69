// Reading, converting, writing and freeing values.
#include "standins/spreadsheet/api/call.h"

namespace spreadsheet
{
namespace
{
constexpr int ANY_VALUE = xltypeNum | xltypeStr | xltypeBool | xltypeErr | xltypeNil | xltypeMulti;

Answer Free(Call& call)
{
    for (const LPXLOPER oper : call.Arguments())
        if (oper && !call.app.pool.Free(*oper))
            throw NotModelled("xlFree of memory that is not Excel's, or was freed before");
    return Value();
}

Answer Convert(const Value& value, int wanted)
{
    if (wanted & TypeOf(value))
        return value;
    if (const auto number = ToNumber(value); number && (wanted & xltypeNum))
        return Value(*number);
    if (const auto number = ToInteger<short>(value); number && (wanted & xltypeInt))
        return Integer{*number};
    if (TypeOf(value) != xltypeErr && (wanted & xltypeStr))
        return Value(ToText(value));
    if (const auto flag = ToBoolean(value); flag && (wanted & xltypeBool))
        return Value(*flag);
    if (wanted & xltypeMulti)
        return Array{1, 1, {value}};
    throw Refusal("the value has none of the wanted types");
}

Array Snapshot(const Range& range)
{
    Array array{range.area.Rows(), range.area.Columns()};
    array.values.reserve(array.rows * array.columns);
    range.area.ForEach([&](Position position) { array.values.push_back(range.sheet.At(position).value); });
    return array;
}

Answer CoerceReference(Call& call, int wanted)
{
    if (wanted & xltypeRef)
        return SheetAreas{call.SheetOf(0).Id(), call.AreasOf(0)};

    const Range range = call.RangeOf(0);
    if (wanted & xltypeSRef)
        return range.area;
    if (range.area.IsCell() || !(wanted & xltypeMulti))
        return Convert(range.sheet.At(range.area.first).value, wanted);
    if (range.area.Rows() * range.area.Columns() > call.app.probe.largestRange)
        throw Refusal("the range is too large");
    return Snapshot(range);
}

Answer Coerce(Call& call)
{
    const int wanted = call.Whole(1, ANY_VALUE);
    const XLOPER& source = call.Oper(0);
    if (IsReference(source))
        return CoerceReference(call, wanted);
    if (TypeOf(source) == xltypeInt && (wanted & xltypeInt))
        return Integer{source.val.w};
    if (TypeOf(source) != xltypeMulti)
        return Convert(ReadValue(source), wanted);

    Array array = ReadArray(source);
    return wanted & xltypeMulti ? Answer(std::move(array)) : Convert(array.values.front(), wanted);
}

// An array of one row or one column repeats; cells beyond a larger one get #N/A.
Value ElementAt(const Array& array, int row, int column)
{
    row = array.rows == 1 ? 0 : row;
    column = array.columns == 1 ? 0 : column;
    if (row >= array.rows || column >= array.columns)
        return Error{xlerrNA};
    return array.values[row * array.columns + column];
}

Answer Set(Call& call)
{
    if (!call.Has(0))
        throw Refusal("not a reference");

    const Range range = call.RangeOf(0);
    const Position first = range.area.first;
    if (TypeOf(call.Oper(1)) == xltypeMulti)
    {
        const Array array = ReadArray(call.Oper(1));
        range.area.ForEach([&](Position cell) {
            range.sheet.SetValue(cell, ElementAt(array, cell.row - first.row, cell.column - first.column));
        });
    }
    else
    {
        const Value value = call.ValueAt(1);
        range.area.ForEach([&](Position cell) { range.sheet.SetValue(cell, value); });
    }
    return Value(true);
}

Answer SheetId(Call& call)
{
    return SheetAreas{call.SheetNamed(0).Id()};
}

Answer SheetName(Call& call)
{
    const Sheet& sheet = call.SheetOf(0);
    return Value(call.app.BookOf(sheet).Prefix() + sheet.name);
}

// Any argument, as an array.
Array ValuesOf(const Call& call, size_t index)
{
    if (IsReference(call.Oper(index)))
        return Snapshot(call.RangeOf(index));
    return TypeOf(call.Oper(index)) == xltypeMulti ? ReadArray(call.Oper(index)) : Array{1, 1, {call.ValueAt(index)}};
}

Answer Index(Call& call)
{
    const Array array = ValuesOf(call, 0);
    const bool alongRow = array.rows == 1 && !call.Has(2);
    const int row = alongRow ? 1 : call.Whole(1);
    const int column = alongRow ? call.Whole(1) : call.Whole(2, 1);
    if (row < 1 || row > array.rows || column < 1 || column > array.columns)
        return Value(Error{xlerrRef});
    return ElementAt(array, row - 1, column - 1);
}

Answer IsText(Call& call)
{
    Array array = ValuesOf(call, 0);
    for (Value& value : array.values)
        value = TypeOf(value) == xltypeStr;
    return array.values.size() == 1 ? Answer(array.values.front()) : Answer(std::move(array));
}

Answer Or(Call& call)
{
    bool any = false;
    for (size_t index = 0; index < call.Arguments().size(); ++index)
    {
        const Array array = ValuesOf(call, index);
        for (const Value& value : array.values)
        {
            if (TypeOf(value) == xltypeErr)
                return value;
            any = any || ToBoolean(value).value_or(false);
        }
    }
    return Value(any);
}

// The whole text of a cell, which a counted text handed out holds only to its 255th character.
Answer Length(Call& call)
{
    const Value value = call.ValueAt(0);
    if (TypeOf(value) == xltypeErr)
        return value;
    return Value(static_cast<double>(ToText(value).size()));
}

constexpr Function FUNCTIONS[] = {
    {xlFree, 1, xlMaxArguments, Free}, {xlCoerce, 1, 2, Coerce},       {xlSet, 1, 2, Set},
    {xlSheetId, 0, 1, SheetId},        {xlSheetNm, 1, 1, SheetName},   {xlfIndex, 2, 3, Index},
    {xlfIstext, 1, 1, IsText},         {xlfOr, 1, xlMaxArguments, Or}, {xlfLen, 1, 1, Length},
};
} // namespace

const std::span<const Function> VALUE_FUNCTIONS = FUNCTIONS;
} // namespace spreadsheet
