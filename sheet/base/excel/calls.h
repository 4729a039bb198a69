// Calling Excel. AskExcel and TellExcel take ordinary C++ values, and what Excel answers frees itself:
//
//     const std::string sheet = AskExcel(xlSheetNm, SheetArea(sheetId, {0, 0, 0, 0})).Text();
//
// Arguments are built in a scratch block that every call empties, so a Temp value serves only the call it is made for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "standins/spreadsheet/xlcall.h"
#include "support/scope.h"

// Excel4, except that xlCoerce goes through CoerceMultiInstance. The arguments are LPXLOPERs; null is missing.
int ExcelCall(int function, LPXLOPER result, int count, ...);

// xlCoerce, also for the texts that one version of Excel would take from another running instance.
int CoerceMultiInstance(LPXLOPER result, int count, LPXLOPER arguments[]);

// All of these answer null when the scratch block is full.
void* GetTempMemory(size_t bytes);
void FreeAllTempMemory();
LPXLOPER TempNum(double number);
LPXLOPER TempStr(char* buffer); // writes the length into buffer[0]; the text follows, ended by a zero
LPXLOPER TempBool(int value);
LPXLOPER TempInt(short value);
LPXLOPER TempErr(short error);
LPXLOPER TempMissing();
LPXLOPER TempActiveRef(int firstRow, int lastRow, int firstColumn, int lastColumn);
LPXLOPER TempActiveCell(int row, int column);
LPXLOPER TempActiveRow(int row);
LPXLOPER TempActiveColumn(int column);

inline WORD XlTypeOf(const XLOPER& value)
{
    return value.xltype & xltypeMask;
}

XLOPER ErrorValue(WORD error);

// Empty for what is no text.
std::string_view TextOf(const XLOPER& value);
std::optional<double> NumberOf(const XLOPER& value);
std::optional<bool> BoolOf(const XLOPER& value);

// The first area of either kind of reference.
std::optional<XLREF> AreaOf(const XLOPER& value);

// A text value with storage of its own, cut to the 255 characters that Excel takes.
class CountedText : public XLOPER
{
public:
    explicit CountedText(std::string_view text = {}) { Assign(text); }
    CountedText(const CountedText& other) : CountedText(TextOf(other)) {}
    CountedText& operator=(const CountedText&) = delete;

    void Assign(std::string_view text);

private:
    char m_buffer[xlMaxTextLength + 2];
};

// Rows and columns count from 0, and both ends are included.
struct CellArea
{
    int firstRow, lastRow, firstColumn, lastColumn;

    bool IsOnSheet() const;
};

// A reference to one area of any sheet. An area that leaves the sheet is #REF!, which fails the call.
class SheetArea : public XLOPER, Pinned
{
public:
    SheetArea(IDSHEET sheet, const CellArea& area);

private:
    XLMREF m_areas;
};

// An answer of Excel. That of a failed call is #VALUE!.
class ExcelValue : public XLOPER
{
public:
    ExcelValue() : XLOPER(ErrorValue(xlerrValue)) {}
    ExcelValue(ExcelValue&& other) noexcept;
    ExcelValue& operator=(ExcelValue other) noexcept;
    ~ExcelValue();

    bool IsError() const { return XlTypeOf(*this) == xltypeErr; }
    bool IsText() const { return XlTypeOf(*this) == xltypeStr; }
    std::string Text() const { return std::string(TextOf(*this)); }

    // For the result of one of the add-in's functions: Excel frees it.
    XLOPER HandToExcel();
};

constexpr LPXLOPER MISSING = nullptr;

// One argument, for the length of the expression that makes the call.
class ExcelArgument : Pinned
{
public:
    ExcelArgument(bool value) : m_value(TempBool(value)) {}
    ExcelArgument(int value) : m_value(TempNum(value)) {}
    ExcelArgument(long value) : m_value(TempNum(value)) {}
    ExcelArgument(double value) : m_value(TempNum(value)) {}
    ExcelArgument(const char* text) : ExcelArgument(std::string_view(text)) {}
    ExcelArgument(std::string_view text);
    ExcelArgument(const XLOPER& value) : m_value(const_cast<LPXLOPER>(&value)) {}
    ExcelArgument(LPXLOPER value) : m_value(value ? value : TempMissing()) {}

    LPXLOPER Get() const { return m_value; }

private:
    LPXLOPER m_value;
    char m_text[xlMaxTextLength + 2];
};

template <class... Arguments>
ExcelValue AskExcel(int function, const Arguments&... arguments)
{
    ExcelValue answer;
    if (ExcelCall(function, &answer, sizeof...(arguments), ExcelArgument(arguments).Get()...) != xlretSuccess)
        static_cast<XLOPER&>(answer) = ErrorValue(xlerrValue);
    return answer;
}

// Whether the call succeeded.
template <class... Arguments>
bool TellExcel(int function, const Arguments&... arguments)
{
    return ExcelCall(function, nullptr, sizeof...(arguments), ExcelArgument(arguments).Get()...) == xlretSuccess;
}

// Leaves the scratch block alone, so it may be used while arguments are being built.
std::optional<IDSHEET> ActiveSheetId();

// Selectors of xlfGetWorkspace.
constexpr int WORKSPACE_VERSION = 2;
constexpr int WORKSPACE_R1C1 = 4;
constexpr int WORKSPACE_INTERNATIONAL = 37;
constexpr int WORKSPACE_SCREEN_UPDATING = 40;

// Selectors of xlfGetCell.
constexpr int CELL_FORMULA = 6;
constexpr int CELL_NUMBER_FORMAT = 7;
constexpr int CELL_LEFT_EDGE = 42;
constexpr int CELL_RIGHT_EDGE = 44;

// Selectors of xlfGetWorkbook.
constexpr int WORKBOOK_ACTIVE_SHEET = 38;

// Selectors of xlfGetObject.
constexpr int OBJECT_TYPE = 1;
constexpr int OBJECT_TOP_LEFT = 4;
constexpr int OBJECT_BOTTOM_RIGHT = 7;
constexpr int OBJECT_ID = 49;
constexpr int OBJECT_NAME = 50;
constexpr int OBJECT_CHOSEN_ITEM = 62;

// Kinds of object, as xlfCreateObject takes them and OBJECT_TYPE answers them.
constexpr int OBJECT_LABEL = 14;
constexpr int OBJECT_DROP_DOWN = 20;

// Arguments of xlcClear.
constexpr int CLEAR_ALL = 1;
constexpr int CLEAR_CONTENTS = 3;
