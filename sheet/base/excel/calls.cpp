/*
 * Builds XLOPER arguments in one fixed scratch block, passes them to Excel and takes its answers
 * apart. The Temp functions carve their values out of the block through GetTempMemory, and
 * ExcelCall empties it on return, so no other ExcelCall may run between building an argument and
 * using it. The readers test the type before they touch the union. SheetArea and CountedText bring
 * their own storage, while ExcelValue owns what Excel allocated and gives it back through xlFree.
 */
#include "sheet/base/excel/calls.h"

#include <cstdarg>
#include <new>
#include <utility>

#include "support/text.h"

namespace
{

constexpr size_t TEMPORARY_VALUES = 64;

alignas(XLOPER) char scratch[TEMPORARY_VALUES * sizeof(XLOPER)];
size_t scratchUsed = 0;

template <class T>
T* NewTemporary()
{
    // Negating the unsigned count gives the distance to the next multiple of the alignment: with
    // 10 bytes used and an alignment of 8 the padding is 6, and the object starts at 16.
    const size_t padding = -scratchUsed % alignof(T);
    char* const memory = static_cast<char*>(GetTempMemory(padding + sizeof(T)));
    return memory ? new (memory + padding) T{} : nullptr;
}

template <class Fill>
LPXLOPER NewValue(WORD type, Fill fill)
{
    const LPXLOPER value = NewTemporary<XLOPER>();
    if (value)
    {
        value->xltype = type;
        fill(value->val);
    }
    return value;
}

XLMREF AreaList(const CellArea& area)
{
    // The casts drop high bits, so a row or column off the sheet would wrap to another one. The
    // result may be used only where IsOnSheet holds.
    return {1,
            {{static_cast<WORD>(area.firstRow), static_cast<WORD>(area.lastRow), static_cast<BYTE>(area.firstColumn),
              static_cast<BYTE>(area.lastColumn)}}};
}

} // namespace

int ExcelCall(int function, LPXLOPER result, int count, ...)
{
    // Runs on the path with a bad count too, so rejected arguments do not stay in the block.
    const ScopeExit emptyScratch(FreeAllTempMemory);
    if (count < 0 || count > xlMaxArguments)
        return xlretInvCount;

    LPXLOPER arguments[xlMaxArguments] = {};
    va_list list;
    va_start(list, count);
    for (int index = 0; index < count; ++index)
        arguments[index] = va_arg(list, LPXLOPER);
    va_end(list);
    return function == xlCoerce ? CoerceMultiInstance(result, count, arguments)
                                : Excel4v(function, result, count, arguments);
}

void* GetTempMemory(size_t bytes)
{
    if (bytes > sizeof scratch - scratchUsed)
        return nullptr;
    // Sizes are rounded up to even, so 5 bytes take 6. The space left is then even as well, which
    // is why testing the unrounded size is enough.
    return scratch + std::exchange(scratchUsed, scratchUsed + bytes + bytes % 2);
}

void FreeAllTempMemory()
{
    scratchUsed = 0;
}

LPXLOPER TempNum(double number)
{
    return NewValue(xltypeNum, [=](auto& value) { value.num = number; });
}

LPXLOPER TempStr(char* buffer)
{
    // The value will point to the caller's buffer, which must outlive the call. The length byte
    // leaves out what lies beyond xlMaxTextLength characters.
    buffer[0] = static_cast<char>(strnlen(buffer + 1, xlMaxTextLength));
    return NewValue(xltypeStr, [=](auto& value) { value.str = buffer; });
}

LPXLOPER TempBool(int flag)
{
    return NewValue(xltypeBool, [=](auto& value) { value.xbool = flag != 0; });
}

LPXLOPER TempInt(short number)
{
    return NewValue(xltypeInt, [=](auto& value) { value.w = number; });
}

LPXLOPER TempErr(short error)
{
    return NewValue(xltypeErr, [=](auto& value) { value.err = error; });
}

LPXLOPER TempMissing()
{
    return NewValue(xltypeMissing, [](auto&) {});
}

LPXLOPER TempActiveRef(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    const CellArea area{firstRow, lastRow, firstColumn, lastColumn};
    // A missing reference would mean the selection, and a wrapped one some other cell.
    if (!area.IsOnSheet())
        return TempErr(xlerrRef);
    const std::optional<IDSHEET> sheet = ActiveSheetId();
    XLMREF* const areas = sheet ? NewTemporary<XLMREF>() : nullptr;
    if (!areas)
        return nullptr;
    *areas = AreaList(area);
    return NewValue(xltypeRef, [&](auto& value) { value.mref = {areas, *sheet}; });
}

LPXLOPER TempActiveCell(int row, int column)
{
    return TempActiveRef(row, row, column, column);
}

LPXLOPER TempActiveRow(int row)
{
    return TempActiveRef(row, row, 0, xlSheetColumns - 1);
}

LPXLOPER TempActiveColumn(int column)
{
    return TempActiveRef(0, xlSheetRows - 1, column, column);
}

std::optional<IDSHEET> ActiveSheetId()
{
    ExcelValue sheet;
    if (Excel4(xlSheetId, &sheet, 0) != xlretSuccess || XlTypeOf(sheet) != xltypeRef)
        return std::nullopt;
    return sheet.val.mref.idSheet;
}

XLOPER ErrorValue(WORD error)
{
    return {.val = {.err = error}, .xltype = xltypeErr};
}

std::string_view TextOf(const XLOPER& value)
{
    if (XlTypeOf(value) != xltypeStr || !value.val.str)
        return {};
    // Read as a BYTE because a plain char may be signed, and a length of 200 would come out as
    // -56. The view lasts only as long as the value's text.
    return {value.val.str + 1, static_cast<BYTE>(value.val.str[0])};
}

std::optional<double> NumberOf(const XLOPER& value)
{
    if (XlTypeOf(value) == xltypeInt)
        return value.val.w;
    return XlTypeOf(value) == xltypeNum ? std::optional(value.val.num) : std::nullopt;
}

std::optional<bool> BoolOf(const XLOPER& value)
{
    return XlTypeOf(value) == xltypeBool ? std::optional(value.val.xbool != 0) : std::nullopt;
}

std::optional<XLREF> AreaOf(const XLOPER& value)
{
    if (XlTypeOf(value) == xltypeSRef)
        return value.val.sref.ref;
    if (XlTypeOf(value) == xltypeRef && value.val.mref.lpmref && value.val.mref.lpmref->count > 0)
        return value.val.mref.lpmref->reftbl[0];
    return std::nullopt;
}

void CountedText::Assign(std::string_view text)
{
    CopyText(text, m_buffer + 1, sizeof m_buffer - 1);
    m_buffer[0] = static_cast<char>(std::min<size_t>(text.size(), xlMaxTextLength));
    xltype = xltypeStr;
    val.str = m_buffer;
}

bool CellArea::IsOnSheet() const
{
    return firstRow >= 0 && firstRow <= lastRow && lastRow < xlSheetRows && firstColumn >= 0 &&
           firstColumn <= lastColumn && lastColumn < xlSheetColumns;
}

SheetArea::SheetArea(IDSHEET sheet, const CellArea& area) : XLOPER(ErrorValue(xlerrRef)), m_areas(AreaList(area))
{
    if (area.IsOnSheet())
    {
        xltype = xltypeRef;
        val.mref = {&m_areas, sheet};
    }
}

ExcelValue::ExcelValue(ExcelValue&& other) noexcept : XLOPER(std::exchange<XLOPER>(other, ErrorValue(xlerrValue))) {}

ExcelValue& ExcelValue::operator=(ExcelValue other) noexcept
{
    // The old content moves into the parameter, whose destructor frees it.
    std::swap<XLOPER>(*this, other);
    return *this;
}

ExcelValue::~ExcelValue()
{
    // Of the types tested here, Excel allocates the memory. Numbers, booleans and errors lie
    // wholly inside the XLOPER.
    if (xltype & (xltypeStr | xltypeRef | xltypeMulti))
        Excel4(xlFree, nullptr, 1, static_cast<LPXLOPER>(this));
}

XLOPER ExcelValue::HandToExcel()
{
    // Becoming #VALUE! first keeps the destructor from freeing what Excel frees itself on seeing
    // xlbitXLFree.
    XLOPER value = std::exchange<XLOPER>(*this, ErrorValue(xlerrValue));
    value.xltype |= xlbitXLFree;
    return value;
}

ExcelArgument::ExcelArgument(std::string_view text)
{
    // TempStr keeps only a pointer, so the text sits in this object, which lives until the end of
    // the full expression holding the call.
    CopyText(text, m_text + 1, sizeof m_text - 1);
    m_value = TempStr(m_text);
}
