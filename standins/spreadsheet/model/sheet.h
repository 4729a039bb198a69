// One worksheet: its cells, column widths, names, controls and selection. Any cell is reached in constant time.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "standins/spreadsheet/model/formula.h"
#include "standins/spreadsheet/model/number_format.h"

namespace spreadsheet
{
constexpr double STANDARD_WIDTH = 8.43; // in characters
constexpr double POINTS_PER_PIXEL = 0.75;

struct Cell
{
    Value value;
    std::shared_ptr<Formula> formula; // shared only with a calculation under way
    NumberFormat format;

    bool HasContent() const { return formula || !IsEmpty(value); }
    std::string Display() const { return format.Display(value); }
};

struct Control
{
    enum class Type
    {
        Label = 14,
        DropDown = 20,
    };

    // So many points right of and below a cell's top-left corner.
    struct Corner
    {
        Position cell;
        double x = 0;
        double y = 0;
    };

    int id = 0;
    Type type = Type::DropDown;
    std::string name;
    Corner topLeft;
    Corner bottomRight;
    std::string label;
    std::vector<std::string> items;
    int chosen = -1; // from 0
    std::string macro;

    std::string ShownText() const;
};

struct DefinedName
{
    std::string text;
    bool hidden = false;
};

// Either areas with an active cell, or a control.
struct Selection
{
    std::vector<Area> areas{Area{}};
    Position active;
    int control = 0; // its id
};

class Sheet : public std::enable_shared_from_this<Sheet>
{
public:
    explicit Sheet(std::string sheetName);

    // Small, and never given twice in a process.
    IDSHEET Id() const { return m_id; }

    const Cell& At(Position position) const;
    Cell& Edit(Position position);
    void SetValue(Position position, Value value);

    // Visits, row by row, the cells of the area that were ever written to. `visit` must not add or remove any.
    template <class Visit>
    void ForEachUsed(const Area& area, Visit&& visit)
    {
        for (int row = area.first.row; row <= std::min(area.last.row, LastRow()); ++row)
        {
            std::vector<Cell>& cells = m_rows[row];
            const int lastColumn = std::min(area.last.column, static_cast<int>(cells.size()) - 1);
            for (int column = area.first.column; column <= lastColumn; ++column)
                visit(Position{row, column}, cells[column]);
        }
    }

    template <class Visit>
    void ForEachUsed(Visit&& visit)
    {
        ForEachUsed(Area::Lines(Axis::Rows, 0, xlSheetRows), visit);
    }

    // From A1 to the last row and the last column with content; nothing for a blank sheet.
    std::optional<Area> UsedArea();

    void Clear(const Area& area, bool withFormats);

    // These move cells, formats and widths. The workbook's operations of the same names also adjust references.
    void InsertLines(Axis axis, int first, int count);
    void DeleteLines(Axis axis, int first, int count);

    int ColumnPixels(int column) const;
    int LeftPixels(int column) const;
    void FitColumns(const Area& area);

    void Select(const Area& area) { selection = {{area}, area.first}; }
    Control* FindControl(int id);
    Control* FindControl(std::string_view controlName);

    std::string name;
    bool hidden = false;
    std::array<double, xlSheetColumns> widths;
    std::vector<DefinedName> names;
    std::vector<Control> controls;
    Selection selection;
    std::string doubleClickMacro; // as in Excel, it is not saved

private:
    int LastRow() const { return static_cast<int>(m_rows.size()) - 1; }
    void InsertRows(int first, int count);
    void InsertColumns(int first, int count);

    IDSHEET m_id;
    std::vector<std::vector<Cell>> m_rows;
};
} // namespace spreadsheet
