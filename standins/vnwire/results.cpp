// Walking a result and reading its current row.

#include <algorithm>
#include <bit>
#include <climits>

#include "standins/vnwire/layer.h"

using namespace wire;

namespace
{
constexpr double NA_BITS = std::bit_cast<double>(0x7FF8000000007C00);
constexpr int NUMBER_WIDTH = 10;
constexpr int DECIMALS = 2;

// One dimension of an open result, and the way it runs through the rows.
struct AxisCursor
{
    OpenResult* open;
    const Axis* axis;
    size_t stride;

    size_t Position() const { return axis->size ? open->row / stride % axis->size : 0; }
};

std::optional<AxisCursor> FindAxis(NL_HANDLE handle, int dimension)
{
    OpenResult* const open = Find<OpenResult>(handle);
    if (!open || dimension < 1 || std::cmp_greater(dimension, open->result->axes.size()))
    {
        Fail(NL_BAD_HANDLE);
        return {};
    }
    const std::vector<Axis>& axes = open->result->axes;
    size_t stride = 1;
    for (int faster = 0; faster < dimension - 1; ++faster)
        stride *= std::max<size_t>(axes[faster].size, 1);
    return AxisCursor{open, &axes[dimension - 1], stride};
}

const Cell* FindCell(NL_HANDLE handle, int column)
{
    const OpenResult* const open = Find<OpenResult>(handle);
    if (!open || column < 1 || std::cmp_greater(column, open->result->columns))
    {
        Fail(NL_BAD_HANDLE);
        return nullptr;
    }
    return &open->result->cells[open->row * open->result->columns + column - 1];
}

double NumberAt(NL_HANDLE result, int column, double missing = 0)
{
    const Cell* const cell = FindCell(result, column);
    return cell && cell->present ? cell->number : missing;
}

long IntegerAt(NL_HANDLE result, int column)
{
    return static_cast<long>(std::clamp<double>(NumberAt(result, column), LONG_MIN, LONG_MAX));
}

std::string TextOf(const Cell& cell)
{
    std::string text = cell.text;
    if (cell.type == Type::Id && cell.present)
        text.resize(NL_ID_LENGTH, ' ');
    return text;
}

short Advance(OpenResult& open, size_t rows)
{
    if ((open.row + rows) * open.result->columns >= open.result->cells.size() || open.result->columns == 0)
        return Fail(NL_END_OF_ROWS);
    open.row += rows;
    return NL_OK;
}
} // namespace

short WINAPI NL_ResultGetTitle(NL_HANDLE result, char* buffer, int length)
{
    return Find<OpenResult>(result) ? CopyOut("", buffer, length) : NL_BAD_HANDLE;
}

int WINAPI NL_ResultGetNameCount(NL_HANDLE result)
{
    const OpenResult* const open = Find<OpenResult>(result);
    return open ? static_cast<int>(open->result->axes.size()) : NL_FAILURE;
}

short WINAPI NL_ResultGetName(NL_HANDLE result, int dimension, char* buffer, int length)
{
    if (FailsAsPlanned(NL_TEST_GET_NAME))
        return NL_GetLastError();
    const auto cursor = FindAxis(result, dimension);
    return cursor ? CopyOut(cursor->axis->name, buffer, length) : NL_BAD_HANDLE;
}

int WINAPI NL_ResultGetInfoA(NL_HANDLE result, int dimension)
{
    const auto cursor = FindAxis(result, dimension);
    return cursor ? static_cast<int>(cursor->axis->size) : NL_FAILURE;
}

int WINAPI NL_ResultGetInfoB(NL_HANDLE result, int dimension)
{
    const auto cursor = FindAxis(result, dimension);
    return cursor ? static_cast<int>(cursor->Position()) + 1 : NL_FAILURE;
}

int WINAPI NL_GetOutputLineCount(NL_HANDLE result)
{
    const OpenResult* const open = Find<OpenResult>(result);
    return open && open->result->labeled ? static_cast<int>(open->result->axes.size()) : 0;
}

short WINAPI NL_GetOutputLine(NL_HANDLE result, int line, char* buffer, int length)
{
    const auto cursor = FindAxis(result, line);
    if (!cursor || cursor->Position() >= cursor->axis->members.size())
        return Fail(NL_BAD_HANDLE);
    return CopyOut(cursor->axis->members[cursor->Position()], buffer, length);
}

int WINAPI NL_ResultGetColumnCount(NL_HANDLE result)
{
    const OpenResult* const open = Find<OpenResult>(result);
    return open ? static_cast<int>(open->result->columns) : NL_FAILURE;
}

short WINAPI NL_ResultGetColumnType(NL_HANDLE result, int column)
{
    const Cell* const cell = FindCell(result, column);
    return cell ? static_cast<short>(cell->type) : NLTYPE_INVALID;
}

int WINAPI NL_ResultGetInfoC(NL_HANDLE result, int column)
{
    const Cell* const cell = FindCell(result, column);
    if (!cell)
        return NL_FAILURE;
    return cell->IsText() ? static_cast<int>(TextOf(*cell).size()) : NUMBER_WIDTH;
}

int WINAPI NL_ResultGetInfoD(NL_HANDLE result, int column)
{
    const Cell* const cell = FindCell(result, column);
    if (!cell)
        return NL_FAILURE;
    return cell->type == Type::Decimal || cell->type == Type::Float ? DECIMALS : 0;
}

int WINAPI NL_ResultGetValueLength(NL_HANDLE result, int column)
{
    const Cell* const cell = FindCell(result, column);
    return cell ? static_cast<int>(TextOf(*cell).size()) : NL_FAILURE;
}

BOOL WINAPI NL_ResultHasValue(NL_HANDLE result, int column)
{
    const Cell* const cell = FindCell(result, column);
    return cell && cell->present;
}

short WINAPI NL_ResultGetShort(NL_HANDLE result, int column)
{
    return static_cast<short>(IntegerAt(result, column));
}

long WINAPI NL_ResultGetLong(NL_HANDLE result, int column)
{
    return IntegerAt(result, column);
}

long WINAPI NL_ResultGetInt4(NL_HANDLE result, int column)
{
    return IntegerAt(result, column);
}

float WINAPI NL_ResultGetFloat(NL_HANDLE result, int column)
{
    return static_cast<float>(NumberAt(result, column));
}

double WINAPI NL_ResultGetDouble(NL_HANDLE result, int column)
{
    return NumberAt(result, column, NA_BITS);
}

short WINAPI NL_ResultGetId(NL_HANDLE result, int column, char* buffer, int length)
{
    return NL_ResultGetText(result, column, buffer, length);
}

short WINAPI NL_ResultGetText(NL_HANDLE result, int column, char* buffer, int length)
{
    if (FailsAsPlanned(NL_TEST_GET_TEXT))
        return NL_GetLastError();
    const Cell* const cell = FindCell(result, column);
    return cell ? CopyOut(TextOf(*cell), buffer, length) : NL_BAD_HANDLE;
}

short WINAPI NL_ResultSeekA(NL_HANDLE result, int dimension)
{
    if (FailsAsPlanned(NL_TEST_SEEK))
        return NL_GetLastError();
    OpenResult* const open = Find<OpenResult>(result);
    if (open && dimension == 0)
    {
        open->row = 0;
        return NL_OK;
    }
    const auto cursor = FindAxis(result, dimension);
    if (!cursor)
        return NL_BAD_HANDLE;
    open->row -= cursor->Position() * cursor->stride;
    return NL_OK;
}

short WINAPI NL_ResultSeekB(NL_HANDLE result, int dimension)
{
    if (FailsAsPlanned(NL_TEST_SEEK))
        return NL_GetLastError();
    OpenResult* const open = Find<OpenResult>(result);
    if (open && dimension == 0)
        return Advance(*open, 1);
    const auto cursor = FindAxis(result, dimension);
    if (!cursor)
        return NL_BAD_HANDLE;
    return cursor->Position() + 1 < cursor->axis->size ? Advance(*open, cursor->stride) : Fail(NL_END_OF_ROWS);
}
