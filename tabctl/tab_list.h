// The tabs in the order in which they are drawn, hit and walked. Each row is one run of the list, and the first run
// lies next to the page. A tab keeps its address for as long as it is in the list.
#pragma once

#include <windows.h>

#include <list>
#include <string>

#include "support/handles.h"

struct CTabInfo
{
    WORD id = 0;
    std::string text;
    RECT rect{};
    WORD row = 1;
    OwnedWindow window;
    POINTS position{};
    WORD value = 0;
    LPARAM longValue = 0;
    bool enabled = true;
    SIZE textExtent{};
    SIZE boldExtent{};
};

enum class Direction
{
    Backwards,
    Forwards
};

class TabList
{
public:
    auto begin() { return m_tabs.begin(); }
    auto end() { return m_tabs.end(); }
    auto begin() const { return m_tabs.begin(); }
    auto end() const { return m_tabs.end(); }

    // These two need a list that is not empty.
    const CTabInfo& First() const { return m_tabs.front(); }
    const CTabInfo& Last() const { return m_tabs.back(); }

    int Count() const { return static_cast<int>(m_tabs.size()); }
    int Rows() const;
    bool Holds(const CTabInfo* tab) const;
    CTabInfo* Find(WORD id);
    CTabInfo* At(POINT point);
    WORD FreeId();

    // The nearest enabled tab on one side of `tab`, or null.
    CTabInfo* EnabledNeighbour(const CTabInfo& tab, Direction direction);

    // Where an arrow key leads: that neighbour, else the tab at the list's other end if it is enabled.
    CTabInfo* Step(const CTabInfo& tab, Direction direction);

    CTabInfo& Insert(CTabInfo tab);
    CTabInfo Extract(CTabInfo& tab);
    void MoveToRow(CTabInfo& tab, WORD row);
    void RotateToRow(WORD row);

private:
    using Position = std::list<CTabInfo>::iterator;

    Position PositionOf(const CTabInfo& tab);
    Position PlaceInRow(WORD row);

    std::list<CTabInfo> m_tabs;
};
