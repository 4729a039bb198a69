// With several instances running, Excel 97's own xlCoerce may read texts from the wrong one. They are read through
// automation instead.
#include <deque>
#include <vector>

#include "sheet/base/excel/automation_client.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/cell_reference.h"
#include "sheet/base/excel/excel_window.h"
#include "support/ole_values.h"

namespace
{

// Set for good by the first warning. Later coercions that need automation fail quietly for as long
// as the own instance is not reached.
bool userWarned = false;

// What automation gave, as a value in the add-in's own memory.
class ConvertedValue : public XLOPER, Pinned
{
public:
    explicit ConvertedValue(const VARIANT& value) : XLOPER(ErrorValue(xlerrValue))
    {
        // A single value is taken only when it is text. Any other, and an array of another shape,
        // stays #VALUE!, which ReadThroughAutomation turns into a failure.
        if (value.vt == VT_BSTR)
            static_cast<XLOPER&>(*this) = Element(value);
        else if (value.vt == (VT_ARRAY | VT_VARIANT) && SafeArrayGetDim(value.parray) == 2)
            TakeArray(value.parray);
    }

private:
    void TakeArray(SAFEARRAY* array)
    {
        LONG first[2] = {}, last[2] = {};
        for (UINT dimension = 0; dimension < 2; ++dimension)
        {
            // OLE counts dimensions from 1, and the bounds are read because an array need not
            // start at 0.
            SafeArrayGetLBound(array, dimension + 1, &first[dimension]);
            SafeArrayGetUBound(array, dimension + 1, &last[dimension]);
        }
        for (LONG row = first[0]; row <= last[0]; ++row)
        {
            for (LONG column = first[1]; column <= last[1]; ++column)
            {
                LONG place[] = {row, column};
                Variant element;
                SafeArrayGetElement(array, place, element.Put());
                // Row by row is the order in which Excel reads an xltypeMulti array.
                m_elements.push_back(Element(element));
            }
        }
        xltype = xltypeMulti;
        // The pointer is taken only now, since the vector may move its elements while it grows.
        // Bounds of 1 to 2 give 2 rows.
        val.array = {m_elements.data(), static_cast<WORD>(last[0] - first[0] + 1),
                     static_cast<WORD>(last[1] - first[1] + 1)};
    }

    XLOPER Element(const VARIANT& value)
    {
        switch (value.vt)
        {
        case VT_EMPTY:
            return {.xltype = xltypeNil};
        case VT_I2:
            return {.val = {.w = value.iVal}, .xltype = xltypeInt};
        case VT_BOOL:
            return {.val = {.xbool = value.boolVal != VARIANT_FALSE}, .xltype = xltypeBool};
        case VT_BSTR:
            // Returns the XLOPER part, which points into the stored text.
            return m_texts.emplace_back(BstrText(value.bstrVal));
        case VT_ERROR:
            return ErrorValue(xlerrName);
        }
        // Other types, such as dates and currency, arrive as their number.
        Variant number;
        if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8)))
            return ErrorValue(xlerrName);
        return {.val = {.num = number.dblVal}, .xltype = xltypeNum};
    }

    std::vector<XLOPER> m_elements;
    // A deque, because adding at its end leaves earlier elements in place, and the values in
    // m_elements point into them.
    std::deque<CountedText> m_texts;
};

// When Excel cannot tell, they count as holding text.
bool HoldsText(LPXLOPER reference)
{
    ExcelValue each, any;
    // ISTEXT answers for each cell of the area, and OR folds the answers into one. Excel4 is
    // called directly, so the scratch block that may hold the reference is not emptied.
    return Excel4(xlfIstext, &each, 1, reference) != xlretSuccess || each.IsError() ||
           Excel4(xlfOr, &any, 1, static_cast<LPXLOPER>(&each)) != xlretSuccess || BoolOf(any).value_or(true);
}

bool NeedsAutomation(LPXLOPER source, const XLOPER& mask)
{
    const bool wantsText = XlTypeOf(mask) == xltypeMissing || mask.val.w == xltypeMulti || mask.val.w == xltypeStr;
    // HoldsText comes last because it alone has to call Excel about the cells; the tests before it
    // settle most of the choice without that.
    return source && AreaOf(*source) && wantsText && ExcelVersion() == EXCEL_97_VERSION && HoldsText(source);
}

std::string AddressOf(const XLREF& area)
{
    // Rows 2 to 3 and columns 1 to 2 give "b3:c4".
    const auto cell = [](int row, int column) { return ColumnLetters(column, 'a') + std::to_string(row + 1); };
    return cell(area.rwFirst, area.colFirst) + ':' + cell(area.rwLast, area.colLast);
}

int ReadThroughAutomation(LPXLOPER result, LPXLOPER source, LPXLOPER mask)
{
    XLOPER toReference{.val = {.w = xltypeRef}, .xltype = xltypeInt};
    ExcelValue reference, name;
    // An xltypeSRef does not say which sheet it means, so the source is first made an xltypeRef,
    // whose sheet xlSheetNm can name. A reference of several areas fails.
    if (Excel4(xlCoerce, &reference, 2, source, &toReference) != xlretSuccess || XlTypeOf(reference) != xltypeRef ||
        !AreaOf(reference) || reference.val.mref.lpmref->count > 1 ||
        Excel4(xlSheetNm, &name, 1, static_cast<LPXLOPER>(&reference)) != xlretSuccess)
        return xlretFailed;

    const std::string_view sheet = TextOf(name);
    const size_t open = sheet.find('['), close = sheet.find(']');
    Variant cells;
    // "[Book1.xls]Sheet1" splits into the workbook "Book1.xls" and the sheet "Sheet1". A missing
    // '[' is npos, which is greater than any `close`, and fails as well.
    if (close == std::string_view::npos || open > close ||
        FAILED(RangeValue(sheet.substr(open + 1, close - open - 1), sheet.substr(close + 1),
                          AddressOf(*AreaOf(reference)), cells.Put())))
        return xlretFailed;

    ConvertedValue value(cells);
    // This last coercion applies the caller's mask and has Excel allocate the result. The caller
    // can thus free it with xlFree as usual, after `value` and its texts are gone.
    return XlTypeOf(value) == xltypeErr ? xlretFailed
                                        : Excel4(xlCoerce, result, 2, static_cast<LPXLOPER>(&value), mask);
}

} // namespace

int CoerceMultiInstance(LPXLOPER result, int count, LPXLOPER arguments[])
{
    if (count != 1 && (count != 2 || !arguments[1] || XlTypeOf(*arguments[1]) != xltypeInt))
        return xlretInvCount;
    // A copy, so the mask also survives the emptying of the scratch block further down.
    XLOPER mask = count == 2 ? *arguments[1] : XLOPER{.xltype = xltypeMissing};
    if (!NeedsAutomation(arguments[0], mask))
        return Excel4(xlCoerce, result, 2, arguments[0], &mask);
    if (IsOwnInstanceReached())
        return ReadThroughAutomation(result, arguments[0], &mask);
    // Set before the box opens, so a coercion that arrives meanwhile fails at once instead of
    // opening a second box.
    if (std::exchange(userWarned, true))
        return xlretFailed;

    // The source may lie in the scratch block, which connecting uses again.
    XLOPER source = *arguments[0];
    XLMREF areas{};
    if (XlTypeOf(source) == xltypeRef)
    {
        // NeedsAutomation has let only sources with an area through, so lpmref is not null. An
        // XLMREF has room for one area, hence the count test before the pointer is moved to the
        // copy.
        areas = *source.val.mref.lpmref;
        if (areas.count == 1)
            source.val.mref.lpmref = &areas;
    }
    MessageBoxA(GetActiveWindow(),
                "Unable to complete calculation with other instances of Excel Opened\n"
                "Please close all other instances of Excel, then Click OK",
                "Error", MB_OK);
    ResetTempAndAutomation();
    return IsOwnInstanceReached() ? ReadThroughAutomation(result, &source, &mask) : xlretFailed;
}
