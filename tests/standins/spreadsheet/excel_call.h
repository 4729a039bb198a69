// Calls of the C interface in one expression, for the sample add-in and the tests:
//     Excel(xlfGetCell, 6, CellsOn("Sheet1", CellAt(0, 0))).Text()
#pragma once

#include <algorithm>
#include <string>

#include "standins/spreadsheet/xlcall.h"
#include "support/scope.h"

constexpr XLOPER MISSING{{}, xltypeMissing};

class Oper : Pinned
{
public:
    Oper(const XLOPER& oper) : m_oper(oper) {}
    Oper(double number) : m_oper{{.num = number}, xltypeNum} {}
    Oper(int number) : m_oper{{.w = static_cast<short>(number)}, xltypeInt} {}
    Oper(bool flag) : m_oper{{.xbool = flag}, xltypeBool} {}
    Oper(const char* text) : Oper(std::string(text)) {}
    Oper(const std::string& text)
        : m_text(static_cast<char>(text.size()) + text), m_oper{{.str = m_text.data()}, xltypeStr}
    {
    }

    LPXLOPER Get() const { return &m_oper; }

private:
    std::string m_text;
    mutable XLOPER m_oper;
};

inline XLOPER Cells(WORD firstRow, WORD lastRow, BYTE firstColumn, BYTE lastColumn)
{
    return {{.sref = {1, {firstRow, lastRow, firstColumn, lastColumn}}}, xltypeSRef};
}

inline XLOPER CellAt(WORD row, BYTE column)
{
    return Cells(row, row, column, column);
}

// A call, and its result until the end of the scope.
class ExcelResult : public XLOPER, Pinned
{
public:
    template <class... Arguments>
    explicit ExcelResult(int function, const Arguments&... arguments)
        : XLOPER{}, code(Excel4(function, this, sizeof...(arguments), Oper(arguments).Get()...))
    {
    }

    ~ExcelResult() { Excel4(xlFree, nullptr, 1, static_cast<LPXLOPER>(this)); }

    std::string Text() const
    {
        return xltype == xltypeStr ? std::string(val.str + 1, static_cast<BYTE>(val.str[0])) : "(no text)";
    }

    const int code;
};

template <class... Arguments>
ExcelResult Excel(int function, const Arguments&... arguments)
{
    return ExcelResult(function, arguments...);
}

// One area of a sheet that need not be active.
class CellsOn : public XLOPER, Pinned
{
public:
    CellsOn(const char* sheet, const XLOPER& cells)
        : XLOPER{{.mref = {&m_areas, Excel(xlSheetId, sheet).val.mref.idSheet}}, xltypeRef}, m_areas{
                                                                                                 1,
                                                                                                 {cells.val.sref.ref}}
    {
    }

private:
    XLMREF m_areas;
};
