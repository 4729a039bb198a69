/*
 * Converts between XLOPERs and the program's own values, and keeps track of the memory behind what
 * is handed out. The Read functions copy what they need and throw when the type does not fit. On
 * the way out, HandOut picks the Make for the alternative in the Answer; texts, arrays and area
 * lists each get one block, filed under its address with the function that asked for it. Free
 * finds the block by the pointer in the XLOPER, so that pointer must be the start of a block.
 */
#include "standins/spreadsheet/api/oper.h"

#include <span>
#include <utility>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
// A counted text needs one byte for its length: "abc" takes 4, an empty text 1, other values 0.
// The limit must be the one MakeOper copies by, or the text would overrun its block.
size_t CountedSize(const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return text ? 1 + std::min<size_t>(text->size(), xlMaxTextLength) : 0;
}

XLREF MakeReference(const Area& area)
{
    return {static_cast<WORD>(area.first.row), static_cast<WORD>(area.last.row), static_cast<BYTE>(area.first.column),
            static_cast<BYTE>(area.last.column)};
}

// Excel forgets the pointer too, which makes a second xlFree harmless.
const void* TakeMemory(XLOPER& oper)
{
    switch (TypeOf(oper))
    {
    case xltypeStr:
        return std::exchange(oper.val.str, nullptr);
    case xltypeMulti:
        return std::exchange(oper.val.array.lparray, nullptr);
    case xltypeRef:
        return std::exchange(oper.val.mref.lpmref, nullptr);
    default:
        return nullptr;
    }
}
} // namespace

WORD TypeOf(const Value& value)
{
    // Indexed by the alternative that the Value holds, so the order must follow the alternatives
    // of Value.
    constexpr WORD TYPES[] = {xltypeNil, xltypeNum, xltypeBool, xltypeStr, xltypeErr};
    return TYPES[value.index()];
}

Value ReadValue(const XLOPER& oper)
{
    switch (TypeOf(oper))
    {
    case xltypeNum:
        return oper.val.num;
    case xltypeInt:
        return static_cast<double>(oper.val.w);
    case xltypeBool:
        return oper.val.xbool != 0;
    case xltypeErr:
        return Error{oper.val.err};
    case xltypeStr:
        if (!oper.val.str)
            throw NotModelled("a text without memory");
        // The first byte is the length. Where `char` is signed, a length of 200 would be negative
        // without the cast.
        return std::string(oper.val.str + 1, static_cast<unsigned char>(oper.val.str[0]));
    case xltypeNil:
    case xltypeMissing:
        return {};
    default:
        throw NotModelled(Format("the type 0x%x where a single value is due", oper.xltype));
    }
}

Array ReadArray(const XLOPER& oper)
{
    const auto& source = oper.val.array;
    if (TypeOf(oper) != xltypeMulti || !source.lparray || source.rows == 0 || source.columns == 0)
        throw Refusal("not an array");

    Array array{source.rows, source.columns};
    // The elements lie row after row, as in Array. ReadValue refuses an array or a reference as an
    // element, so arrays do not nest.
    for (const XLOPER& element : std::span(source.lparray, size_t{source.rows} * source.columns))
        array.values.push_back(ReadValue(element));
    return array;
}

Area ReadArea(const XLREF& reference)
{
    // Rows need a check against the sheet's height. A column is a single byte and cannot go beyond
    // 255.
    if (reference.rwFirst > reference.rwLast || reference.rwLast >= xlSheetRows ||
        reference.colFirst > reference.colLast)
        throw Refusal("the area is not on the sheet");
    return {{reference.rwFirst, reference.colFirst}, {reference.rwLast, reference.colLast}};
}

XLOPER MakeOper(const Value& value, char* storage)
{
    XLOPER oper{};
    oper.xltype = TypeOf(value);
    if (const auto* number = std::get_if<double>(&value))
        oper.val.num = *number;
    else if (const auto* flag = std::get_if<bool>(&value))
        oper.val.xbool = *flag;
    else if (const auto* error = std::get_if<Error>(&value))
        oper.val.err = error->code;
    else if (const auto* text = std::get_if<std::string>(&value))
    {
        // `copy` cuts the text at the limit and returns how many characters it wrote, which
        // becomes the length byte. No terminating zero is added.
        storage[0] = static_cast<char>(text->copy(storage + 1, xlMaxTextLength));
        oper.val.str = storage;
    }
    return oper;
}

XLOPER OperPool::HandOut(const Answer& answer, int function)
{
    return std::visit([&](const auto& alternative) { return Make(alternative, function); }, answer);
}

bool OperPool::Free(XLOPER& oper)
{
    // The pointer is cleared before the lookup, so a second Free finds null and returns true. The
    // text of an array's element lies inside the array's block and has no entry of its own, so
    // freeing it gives false.
    const void* memory = TakeMemory(oper);
    return !memory || m_blocks.erase(memory) == 1;
}

std::vector<int> OperPool::Outstanding() const
{
    std::vector<int> functions;
    for (const auto& [address, block] : m_blocks)
        functions.push_back(block.function);
    // The map has no fixed order; sorting makes the list comparable. A function appears once for
    // each of its blocks.
    std::ranges::sort(functions);
    return functions;
}

XLOPER OperPool::Make(const Value& value, int function)
{
    const size_t size = CountedSize(value);
    return MakeOper(value, size ? Allocate(size, function) : nullptr);
}

XLOPER OperPool::Make(Integer integer, int)
{
    return {{.w = integer.number}, xltypeInt};
}

XLOPER OperPool::Make(const Array& array, int function)
{
    size_t textSize = 0;
    for (const Value& value : array.values)
        textSize += CountedSize(value);

    // One block: the elements, then their texts.
    const size_t elementsSize = array.values.size() * sizeof(XLOPER);
    // The elements must come first: their address becomes `lparray`, by which Free finds the
    // block, and freeing it releases the texts as well. For a number and "abc" the block holds two
    // XLOPERs and 4 bytes.
    char* const memory = Allocate(elementsSize + textSize, function);
    auto* const elements = reinterpret_cast<XLOPER*>(memory);
    char* texts = memory + elementsSize;
    for (size_t index = 0; index < array.values.size(); ++index)
    {
        elements[index] = MakeOper(array.values[index], texts);
        // Moves on by the size counted above, which is 0 for anything but a text, so the texts lie
        // without gaps.
        texts += CountedSize(array.values[index]);
    }
    return {{.array = {elements, static_cast<WORD>(array.rows), static_cast<WORD>(array.columns)}}, xltypeMulti};
}

XLOPER OperPool::Make(const Area& area, int)
{
    return {{.sref = {1, MakeReference(area)}}, xltypeSRef};
}

XLOPER OperPool::Make(const SheetAreas& range, int function)
{
    // Without areas the list stays null and no block is taken; Free accepts such a value.
    XLMREF* list = nullptr;
    if (!range.areas.empty())
    {
        // XLMREF already contains one XLREF, so the block has room for one more than is needed.
        list = reinterpret_cast<XLMREF*>(Allocate(sizeof(XLMREF) + sizeof(XLREF) * range.areas.size(), function));
        list->count = static_cast<WORD>(range.areas.size());
        std::ranges::transform(range.areas, &list->reftbl[0], MakeReference);
    }
    return {{.mref = {list, range.sheet}}, xltypeRef};
}

char* OperPool::Allocate(size_t size, int function)
{
    auto memory = std::make_unique_for_overwrite<char[]>(size);
    // Read before the move below empties `memory`. The array itself stays where it is, so the
    // address remains valid as the key.
    char* const address = memory.get();
    m_blocks.emplace(address, Block{std::move(memory), function});
    return address;
}
} // namespace spreadsheet
