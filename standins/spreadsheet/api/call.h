// One call of the C interface, as its handler sees it. The handlers of a topic share a file and a table.
// A handler fails its call by throwing: a Refusal where Excel would fail too, NotModelled where this program ends.
#pragma once

#include <span>

#include "standins/spreadsheet/host/application.h"

namespace spreadsheet
{
struct Range
{
    Sheet& sheet;
    Area area;
};

class Call
{
public:
    Call(Application& application, std::span<LPXLOPER> arguments) : app(application), m_arguments(arguments) {}

    std::span<LPXLOPER> Arguments() const { return m_arguments; }
    const XLOPER& Oper(size_t index) const;
    bool Has(size_t index) const;
    bool IsText(size_t index) const { return TypeOf(Oper(index)) == xltypeStr; }

    // A reference gives the value of its first cell.
    Value ValueAt(size_t index) const;

    // These refuse a missing argument, unless they have something to fall back on.
    std::string Text(size_t index) const;
    std::string Text(size_t index, std::string_view fallback) const;
    double Number(size_t index) const;
    int Whole(size_t index, std::optional<int> fallback = {}) const;
    bool Flag(size_t index, bool fallback) const;

    Sheet& SheetOf(size_t index) const;
    std::vector<Area> AreasOf(size_t index) const;

    // Refuses several areas. A missing argument is the active cell.
    Range RangeOf(size_t index) const;

    // The sheet of that name in the active workbook; a missing argument is the active sheet.
    Sheet& SheetNamed(size_t index) const;

    // The active sheet's selection; refused while a control is selected.
    const std::vector<Area>& SelectedAreas() const;

    Application& app;

private:
    std::span<LPXLOPER> m_arguments;
};

[[noreturn]] void UnknownSelector(int selector);

struct Function
{
    int number;
    size_t leastArguments;
    size_t mostArguments;
    Answer (*handler)(Call&);
};

extern const std::span<const Function> VALUE_FUNCTIONS;
extern const std::span<const Function> INFORMATION_FUNCTIONS;
extern const std::span<const Function> SHEET_COMMANDS;
extern const std::span<const Function> WORKBOOK_COMMANDS;
extern const std::span<const Function> CONTROL_FUNCTIONS;
extern const std::span<const Function> ADD_IN_FUNCTIONS;

// The XLCallHandler; `host` is the Application.
int Dispatch(void* host, int function, LPXLOPER result, int count, LPXLOPER arguments[]);
} // namespace spreadsheet
