// Where the cells of a scrolled sheet lie in the window, and how they are drawn.
#pragma once

#include "standins/spreadsheet/model/sheet.h"

namespace spreadsheet
{
class Grid
{
public:
    // `origin` is the cell in the top-left corner.
    Grid(const Sheet& sheet, Position origin, const RECT& client) : m_sheet(sheet), m_origin(origin), m_client(client)
    {
    }

    // The cells that are at least partly visible.
    Area Visible() const;

    // A point on a heading gives -1 for the other coordinate; nothing above the headings.
    std::optional<Position> CellAt(POINT point) const;
    const Control* ControlAt(POINT point) const;

    RECT CellBounds(Position cell) const;
    RECT ControlBounds(const Control& control) const;

    void Paint(HDC context, const Notation& notation) const;

    // The line above the headings.
    void PaintBar(HDC context, const std::string& left, const std::string& right) const;

private:
    void PaintCell(HDC context, Position position) const;
    void PaintHeadings(HDC context, const Notation& notation) const;
    void PaintControl(HDC context, const Control& control) const;

    const Sheet& m_sheet;
    Position m_origin;
    RECT m_client;
};
} // namespace spreadsheet
