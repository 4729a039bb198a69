#include "sheet/base/excel/names.h"

#include <span>

#include "sheet/base/excel/calls.h"

namespace
{

constexpr int HIDDEN_NAMES = 2;

} // namespace

bool DefineName(std::string_view name)
{
    return TellExcel(xlcDefineName, name, MISSING, MISSING, MISSING, true, MISSING, true);
}

std::vector<std::string> GetNames(std::string_view pattern)
{
    const ExcelValue found = AskExcel(xlfNames, MISSING, HIDDEN_NAMES, pattern);
    std::vector<std::string> names;
    if (XlTypeOf(found) == xltypeMulti)
    {
        for (const XLOPER& name :
             std::span(found.val.array.lparray, size_t{found.val.array.rows} * found.val.array.columns))
            names.emplace_back(TextOf(name));
    }
    return names;
}

bool DeleteName(std::string_view name)
{
    return TellExcel(xlcDeleteName, name);
}
