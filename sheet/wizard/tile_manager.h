// The tiles of the wizard's layout step: CTTMgr owns three edge boxes (CEdgeBox), each of which owns the tiles
// (CDimTile) of the dimensions on its edge. The user drags tiles within and between the boxes; the cube query then
// takes the layout from the boxes. Boxes are known by their edge and show a caption of the user's language; a tile
// keeps its dimension's name beside the text it shows.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "sheet/query/cube_query.h"
#include "sheet/wizard/tile_layout.h"
#include "support/handles.h"
#include "support/window.h"

class CQueryDoc;
class CEdgeBox;
class CTTMgr;

// Posted to the layout step when the Selector changed the query: it rebuilds the boxes.
inline constexpr UINT WM_REBUILD_LAYOUT = WM_USER + 100;

inline constexpr int TILE_HEIGHT_UNITS = 12;
inline constexpr int TILE_WIDTH_UNITS = 35;

class CDimTile : public Window
{
public:
    CDimTile(CTTMgr& manager, CEdgeBox& box, std::string text, std::string name);

    bool Create(int id);
    void Place();

    const std::string& Text() const { return m_text; }
    const std::string& Name() const { return m_name; }
    RECT ScreenRect() const;

    int index = 0;
    CEdgeBox* box;
    bool dragging = false;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void OpenSelector();
    void ShowPopup(POINT screen);

    CTTMgr& m_manager;
    std::string m_text;
    std::string m_name;
    std::unique_ptr<Window> m_popup;
};

class CEdgeBox : public Window
{
public:
    struct Shape
    {
        BoxOrientation orientation = BoxOrientation::Vertical;
        int maxTiles = 0; // 0: no limit
        int minTiles = 0; // a tile may not leave a box that holds this many, but by an exchange
        bool fixedSize = true;
    };

    CEdgeBox(CTTMgr& manager, int edge, const Shape& shape) : edge(edge), shape(shape), m_manager(manager) {}
    ~CEdgeBox() override;

    bool Create(HWND dialog, const std::string& caption, const RECT& bounds, int id);

    void Insert(std::unique_ptr<CDimTile> tile, int at);
    std::unique_ptr<CDimTile> Remove(CDimTile& tile);
    bool IsFull() const { return shape.maxTiles > 0 && Count() >= shape.maxTiles; }
    int Count() const { return static_cast<int>(tiles.size()); }
    CDimTile* TileAt(int index) const;
    CDimTile* TileUnder(POINT screen) const;
    RECT InnerRect() const; // screen co-ordinates
    void SetHighlight(bool on);

    int edge;
    Shape shape;
    std::vector<std::unique_ptr<CDimTile>> tiles; // by index
    int dragIndex = -1;
    bool highlighted = false;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void PaintCaption();

    CTTMgr& m_manager;
};

class CTTMgr
{
public:
    CTTMgr();
    ~CTTMgr();
    CTTMgr(const CTTMgr&) = delete;
    CTTMgr& operator=(const CTTMgr&) = delete;

    void SetQueryDoc(CQueryDoc* document) { queryDoc = document; }

    // Dialog units for the rectangle and the tile size.
    CEdgeBox* AddBox(int edge, const std::string& caption, HWND dialog, BoxOrientation orientation, int x, int y,
                     int maxTiles, int minTiles, bool fixedSize, int height, int width);
    BOOL AddTile(int edge, const std::string& text, const std::string& name, int index, int height, int width);
    BOOL GetTileText(int edge, int index, std::string& text) const;
    int GetTileCount(int edge) const;
    CEdgeBox* Box(int edge) const;

    // The dimension names of every box, for the cube query.
    EdgeLayout Layout() const;

    // The drag, as the dragged tile sees the mouse (screen co-ordinates).
    void BeginDrag(CDimTile& tile);
    void DragTo(POINT screen);
    void Drop(CDimTile& tile, POINT screen);

    DragCursor Cursor() const { return m_cursorKind; }
    void SetCursorKind(DragCursor kind);
    SIZE TileSize() const { return m_tilePixels; }

    std::vector<std::unique_ptr<CEdgeBox>> boxes;
    int tileHeight = 0; // dialog units; the first tile sets them
    int tileWidth = 0;
    CEdgeBox* dragSource = nullptr;
    CQueryDoc* queryDoc = nullptr;
    int nextId = 1;

private:
    CEdgeBox* BoxUnder(POINT screen) const;

    DragCursor m_cursorKind = DragCursor::None;
    HCURSOR m_cursor = nullptr; // ours to destroy
    SIZE m_tilePixels{};
};

// Draws, or by drawing again takes away, the checkered band that marks a dragged tile or a box under the pointer.
void DrawHighlightFrame(HWND window);
