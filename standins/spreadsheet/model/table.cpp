#include "standins/spreadsheet/model/table.h"

namespace spreadsheet
{
namespace
{
struct Entry
{
    std::string text;
    bool alignedRight = false;
};

using Table = std::vector<std::vector<Entry>>;

// The first row and the first column are the headings.
Table Collect(Sheet& sheet)
{
    Position last = sheet.UsedArea().value_or(Area{}).last;
    for (const Control& control : sheet.controls)
        last = Area::Between(last, control.topLeft.cell).last;

    Table table(last.row + 2, std::vector<Entry>(last.column + 2));
    Area{{}, last}.ForEach([&](Position position) {
        const Cell& cell = sheet.At(position);
        const bool isNumber = std::holds_alternative<double>(cell.value);
        table[position.row + 1][position.column + 1] = {cell.Display(), isNumber};
        table[position.row + 1][0] = {std::to_string(position.row + 1), true};
        table[0][position.column + 1] = {ColumnLetters(position.column)};
    });
    for (const Control& control : sheet.controls)
    {
        const auto [row, column] = control.topLeft.cell;
        const char* end = control.type == Control::Type::DropDown ? " v]" : "]";
        table[row + 1][column + 1] = {'[' + control.ShownText() + end};
    }
    return table;
}
} // namespace

std::string SheetTable(Sheet& sheet)
{
    const Table table = Collect(sheet);
    std::vector<size_t> widths(table.front().size());
    for (const auto& row : table)
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].text.size());

    std::string text;
    for (const auto& row : table)
    {
        for (size_t column = 0; column < row.size(); ++column)
        {
            const Entry& entry = row[column];
            const std::string padding(widths[column] - entry.text.size(), ' ');
            text += column == 0 ? "" : " | ";
            text += entry.alignedRight ? padding + entry.text : entry.text + padding;
        }
        text.erase(text.find_last_not_of(' ') + 1);
        text += '\n';
    }
    return text;
}
} // namespace spreadsheet
