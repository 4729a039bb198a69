/*
 * Implements the drag-and-drop board on which dimension tiles are arranged in edge boxes. The
 * manager owns the boxes and a box owns its tiles, while tiles point back to their current box and
 * to the manager. A tile turns its mouse messages into BeginDrag, DragTo and Drop; the manager
 * finds the box and tile under the pointer, and Drop moves ownership with Remove and Insert, which
 * also renumber and place the tiles. The drag state is shared between the tile's `dragging` flag,
 * `dragSource` and the cursor kind. Boxes must be added before their tiles, and Layout reads the
 * result back by edge.
 */
#include "sheet/wizard/tile_manager.h"

#include <algorithm>

#include "sheet/query/query_doc.h"
#include "sheet/wizard/module.h"
#include "sheet/wizard/resource_ids.h"

namespace
{
constexpr char BOX_CLASS[] = "VnEdgeBox";
constexpr char TILE_CLASS[] = "VnDimTile";
constexpr char POPUP_CLASS[] = "VnTilePopup";
constexpr COLORREF FACE = RGB(192, 192, 192);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF LIGHT = RGB(255, 255, 255);
constexpr COLORREF POPUP_BACKGROUND = RGB(255, 255, 128);
constexpr int BOX_CAPTION_FONT = 15;
constexpr int TILE_FONT = 11;
constexpr int POPUP_FONT = 15;
// Used both to place tiles (Place) and to test the pointer (InnerRect), so the two agree on where
// a box's inside begins.
constexpr int INNER_MARGIN = 2;
// In dialog units, like the sizes AddBox compares it with before mapping to pixels.
constexpr int SMALLEST_BOX_WIDTH = 39;
constexpr int SMALLEST_BOX_HEIGHT = 28;
constexpr int HIGHLIGHT_BAND = 2;

void RegisterClasses()
{
    // The static local makes registration happen once, although both the manager's constructor and
    // CEdgeBox::Create call this. Only the tile class asks for CS_DBLCLKS, without which Windows
    // would not send it the WM_LBUTTONDBLCLK that opens the Selector.
    static const bool registered = Window::RegisterWindowClass(BOX_CLASS) &&
                                   Window::RegisterWindowClass(TILE_CLASS, CS_DBLCLKS) &&
                                   Window::RegisterWindowClass(POPUP_CLASS);
    (void)registered;
}

OwnedFont Arial(int height)
{
    return OwnedFont(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
}

void FillFace(HDC context, const RECT& area, COLORREF colour)
{
    const OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(context, &area, brush.Get());
}

// Top and left in one colour, bottom and right in the other.
void DrawFrame(HDC context, const RECT& area, COLORREF topLeft, COLORREF bottomRight)
{
    const OwnedPen first(CreatePen(PS_SOLID, 1, topLeft));
    const OwnedPen second(CreatePen(PS_SOLID, 1, bottomRight));
    {
        const SelectedObject pen(context, first.Get());
        MoveToEx(context, area.left, area.bottom - 1, nullptr);
        LineTo(context, area.left, area.top);
        LineTo(context, area.right - 1, area.top);
    }
    const SelectedObject pen(context, second.Get());
    MoveToEx(context, area.right - 1, area.top, nullptr);
    LineTo(context, area.right - 1, area.bottom - 1);
    // LineTo leaves out its end point, so the stroke aims one pixel past the left edge to cover
    // the lower left corner. The upper right corner, left out by the first pen, is where the
    // second one starts.
    LineTo(context, area.left - 1, area.bottom - 1);
}

// The light grey face of a tile or a box, in its frame; answers the client area.
RECT PaintPanel(HDC context, HWND window, COLORREF topLeft, COLORREF bottomRight)
{
    RECT area;
    GetClientRect(window, &area);
    FillFace(context, area, FACE);
    DrawFrame(context, area, topLeft, bottomRight);
    return area;
}

POINT ScreenPoint(HWND window, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, the pointer may be left of or above the
    // window, and 0xFFFB must become -5, not 65531.
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(window, &point);
    return point;
}

// The cursor of each kind, by its number; none while no drag is going on.
constexpr UINT CURSORS[] = {0,
                            IDC_DRAG_NO_TILE,
                            IDC_DRAG_ABOVE,
                            IDC_DRAG_BELOW,
                            IDC_DRAG_LEFT,
                            IDC_DRAG_RIGHT,
                            IDC_DRAG_EXCHANGE,
                            IDC_DRAG_NO_DROP};

UINT CursorResource(DragCursor kind)
{
    // The enum value is the table index, so a new kind needs its entry at the same position. None
    // gives 0, which SetCursorKind takes as a request for the plain arrow.
    return CURSORS[static_cast<int>(kind)];
}

// The whole text of a tile, on light yellow, for as long as the right button is down.
class TilePopup : public Window
{
public:
    explicit TilePopup(std::string text) : m_text(std::move(text)), m_font(Arial(POPUP_FONT)) {}

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return Window::OnMessage(message, wParam, lParam);
        const PaintDC paint(Handle());
        RECT area;
        GetClientRect(Handle(), &area);
        FillFace(paint.Get(), area, POPUP_BACKGROUND);
        const SelectedObject font(paint.Get(), m_font.Get());
        SetBkMode(paint.Get(), TRANSPARENT);
        DrawTextA(paint.Get(), m_text.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return 0;
    }

private:
    std::string m_text;
    OwnedFont m_font;
};
} // namespace

void DrawHighlightFrame(HWND window)
{
    static constexpr WORD CHECKERS[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    const OwnedBitmap pattern(CreateBitmap(8, 8, 1, 1, CHECKERS));
    const OwnedBrush brush(CreatePatternBrush(pattern.Get()));
    const ClientDC context(window);
    POINT origin{};
    ClientToScreen(window, &origin);
    // Anchors the pattern to the screen instead of the window: for a window at x = 13 the brush
    // starts at client x = 3, which is screen x = 16, a multiple of 8. The outer `% 8` turns an 8
    // into 0. Drawing twice in the same place thus inverts the same pixels and restores the
    // picture.
    SetBrushOrgEx(context.Get(), (8 - origin.x % 8) % 8, (8 - origin.y % 8) % 8, nullptr);
    RECT area;
    GetClientRect(window, &area);
    // Steps inside the one-pixel frame that PaintPanel draws, so the band does not touch it.
    InflateRect(&area, -1, -1);
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    const SelectedObject selected(context.Get(), brush.Get());
    PatBlt(context.Get(), area.left, area.top, width, HIGHLIGHT_BAND, PATINVERT);
    PatBlt(context.Get(), area.left, area.bottom - HIGHLIGHT_BAND, width, HIGHLIGHT_BAND, PATINVERT);
    // The side strips leave out the rows already covered by the top and bottom strips. Inverting
    // the corners twice would make the band vanish there.
    PatBlt(context.Get(), area.left, area.top + HIGHLIGHT_BAND, HIGHLIGHT_BAND, height - 2 * HIGHLIGHT_BAND, PATINVERT);
    PatBlt(context.Get(), area.right - HIGHLIGHT_BAND, area.top + HIGHLIGHT_BAND, HIGHLIGHT_BAND,
           height - 2 * HIGHLIGHT_BAND, PATINVERT);
}

// ---- CDimTile ----------------------------------------------------------------------------------------------------

CDimTile::CDimTile(CTTMgr& manager, CEdgeBox& box, std::string text, std::string name)
    : box(&box), m_manager(manager), m_text(std::move(text)), m_name(std::move(name))
{
}

bool CDimTile::Create(int id)
{
    // AddTile must have set the manager's tile size by now. The window starts at the box's origin
    // and gets its real position from Place once Insert has given it an index.
    const SIZE size = m_manager.TileSize();
    return Window::Create(
        TILE_CLASS,
        {m_text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER, 0, {0, 0, size.cx, size.cy}, box->Handle(), id});
}

void CDimTile::Place()
{
    // The position is in the client co-ordinates of the box, as SetWindowPos expects for a child
    // window. Both `box` and `index` must be up to date and the window must already be a child of
    // that box.
    RECT inner;
    GetClientRect(box->Handle(), &inner);
    InflateRect(&inner, -INNER_MARGIN, -INNER_MARGIN);
    const POINT at = TilePosition(box->shape.orientation, inner, m_manager.TileSize(), index);
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CDimTile::ScreenRect() const
{
    RECT area{};
    GetWindowRect(Handle(), &area);
    return area;
}

LRESULT CDimTile::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        m_manager.BeginDrag(*this);
        return 0;
    case WM_MOUSEMOVE:
        if (dragging)
            m_manager.DragTo(ScreenPoint(Handle(), lParam));
        return 0;
    case WM_LBUTTONUP:
        // A double click arrives as down, up, double click, up. The first pair is a drag that ends
        // on the tile itself and changes no order; the last up finds `dragging` false and is
        // ignored.
        if (dragging)
            m_manager.Drop(*this, ScreenPoint(Handle(), lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OpenSelector();
        return 0;
    case WM_RBUTTONDOWN:
        // Capture brings the button's release to this tile even if the pointer has left it by
        // then; otherwise the pop-up would stay open.
        SetCapture(Handle());
        ShowPopup(ScreenPoint(Handle(), lParam));
        return 0;
    case WM_RBUTTONUP:
        if (GetCapture() == Handle())
            ReleaseCapture();
        m_popup.reset();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because Paint fills the whole client area itself.
        // Letting Windows erase first would only add flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void CDimTile::Paint()
{
    {
        const PaintDC paint(Handle());
        RECT area = PaintPanel(paint.Get(), Handle(), LIGHT, SHADOW);
        const OwnedFont font = Arial(TILE_FONT);
        const SelectedObject selected(paint.Get(), font.Get());
        // Two pixels are kept back for the frame, one on each side. The font must already be
        // selected here, since the measuring below uses the same context.
        const LONG room = area.right - area.left - 2;
        const std::string shown = FitTileText(m_text, [&](const std::string& text) {
            SIZE extent{};
            GetTextExtentPoint32A(paint.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
            return extent.cx <= room;
        });
        SetBkMode(paint.Get(), TRANSPARENT);
        DrawTextA(paint.Get(), shown.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Painting the face wipes the inverted band, so a tile in mid-drag needs it again. This comes
    // after the paint context is closed, because DrawHighlightFrame opens a context of its own.
    if (dragging)
        DrawHighlightFrame(Handle());
}

void CDimTile::OpenSelector()
{
    CQueryDoc* const document = m_manager.queryDoc;
    const HWND dialog = GetParent(box->Handle());
    {
        const WaitCursor wait;
        // The dimension is looked up by its name, not by the text shown. The rebuild is posted,
        // not sent: it replaces the boxes and with them this tile, which must not happen while its
        // own message handler is still running.
        if (document && document->FindDimByName(m_name) >= 0 && document->Cube().RunSelector(*document, m_name))
            PostMessageA(dialog, WM_REBUILD_LAYOUT, 0, 0);
    }
    SetActiveWindow(dialog);
}

void CDimTile::ShowPopup(POINT screen)
{
    SIZE extent{};
    {
        const ClientDC context(box->Handle());
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(box->Handle(), WM_GETFONT, 0, 0));
        const SelectedObject selected(context.Get(), font ? font : GetStockObject(SYSTEM_FONT));
        GetTextExtentPoint32A(context.Get(), m_text.c_str(), static_cast<int>(m_text.size()), &extent);
    }
    auto popup = std::make_unique<TilePopup>(m_text);
    RECT bounds{screen.x, screen.y - extent.cy, screen.x + extent.cx, screen.y};
    AdjustWindowRectEx(&bounds, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // AdjustWindowRectEx has grown the rectangle outwards, so it is moved back until its lower
    // left corner is at the pointer. With the pointer at (200, 300), a text of 60 by 15 and a
    // border of 1, it goes from (199, 284, 261, 301) to (200, 283, 262, 300).
    OffsetRect(&bounds, screen.x - bounds.left, screen.y - bounds.bottom);
    // A pop-up window has no child id: Windows would take one for a menu handle and refuse the window.
    if (popup->Create(POPUP_CLASS, {"", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                    WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, bounds, GetDesktopWindow()}))
        m_popup = std::move(popup);
}

// ---- CEdgeBox ----------------------------------------------------------------------------------------------------

CEdgeBox::~CEdgeBox()
{
    // Tiles go first: destroying the box's window destroys its child windows too, and the tile
    // objects should not outlive their windows.
    tiles.clear();
    Destroy();
}

bool CEdgeBox::Create(HWND dialog, const std::string& caption, const RECT& bounds, int id)
{
    RegisterClasses();
    if (!Window::Create(BOX_CLASS,
                        {caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_CLIPCHILDREN, 0, bounds, dialog, id}))
        return false;
    SendMessageA(Handle(), WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
    return true;
}

void CEdgeBox::Insert(std::unique_ptr<CDimTile> tile, int at)
{
    // An index past the end appends: 9 in a box of two tiles becomes 2. The limit of the box is
    // not checked here, and Drop relies on that, because an exchange briefly puts one tile too
    // many into a full box.
    at = std::clamp(at, 0, Count());
    CDimTile& inserted = *tile;
    tiles.insert(tiles.begin() + at, std::move(tile));
    inserted.box = this;
    // The new parent must be set before Place, whose co-ordinates are relative to the box. Tiles
    // from `at` onwards have moved up by one, so they are renumbered and placed again; earlier
    // ones keep their places.
    SetParent(inserted.Handle(), Handle());
    for (int i = at; i < Count(); ++i)
    {
        tiles[i]->index = i;
        tiles[i]->Place();
    }
}

// Hands the tile's ownership to the caller and closes the gap, or answers null if the tile is not
// in this box. The tile's window stays a child of this box until an Insert gives it a new parent.
std::unique_ptr<CDimTile> CEdgeBox::Remove(CDimTile& tile)
{
    const auto found = std::ranges::find_if(tiles, [&](const auto& item) { return item.get() == &tile; });
    if (found == tiles.end())
        return nullptr;
    std::unique_ptr<CDimTile> removed = std::move(*found);
    const int at = static_cast<int>(found - tiles.begin());
    tiles.erase(found);
    for (int i = at; i < Count(); ++i)
    {
        tiles[i]->index = i;
        tiles[i]->Place();
    }
    return removed;
}

CDimTile* CEdgeBox::TileAt(int index) const
{
    return index >= 0 && index < Count() ? tiles[index].get() : nullptr;
}

CDimTile* CEdgeBox::TileUnder(POINT screen) const
{
    for (const auto& tile : tiles)
        if (const RECT area = tile->ScreenRect(); PtInRect(&area, screen))
            return tile.get();
    return nullptr;
}

RECT CEdgeBox::InnerRect() const
{
    RECT area{};
    GetClientRect(Handle(), &area);
    // A null target window means the screen. The rectangle is converted as two points, its upper
    // left and lower right corners.
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    InflateRect(&area, -INNER_MARGIN, -INNER_MARGIN);
    return area;
}

void CEdgeBox::SetHighlight(bool on)
{
    // DragTo calls this on each mouse move, and a second inversion would remove the band, so an
    // unchanged state must draw nothing.
    if (on == highlighted)
        return;
    // Set before redrawing, because RDW_UPDATENOW runs Paint at once and Paint reads the flag to
    // decide whether to draw the band.
    highlighted = on;
    if (on)
        DrawHighlightFrame(Handle());
    else
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CEdgeBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, hence the mask. Swallowing the
        // move command stops the user from dragging the box by its caption.
        if ((wParam & 0xFFF0) == SC_MOVE)
            return 0;
        break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
    {
        // The default handling may draw the system's own caption, so ours has to be painted
        // afterwards, on top of it.
        const LRESULT result = Window::OnMessage(message, wParam, lParam);
        PaintCaption();
        return result;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void CEdgeBox::Paint()
{
    {
        const PaintDC paint(Handle());
        // The colours are the reverse of a tile's, so the box looks sunken and the tiles raised.
        // WS_CLIPCHILDREN keeps this fill off the tiles.
        PaintPanel(paint.Get(), Handle(), SHADOW, LIGHT);
    }
    if (highlighted)
        DrawHighlightFrame(Handle());
}

void CEdgeBox::PaintCaption()
{
    RECT window;
    GetWindowRect(Handle(), &window);
    POINT client{};
    ClientToScreen(Handle(), &client);
    RECT inner;
    GetClientRect(Handle(), &inner);
    const LONG left = client.x - window.left;
    // A window context starts at the window's outer corner, so the border's width is the left
    // offset, and the top border is taken to be as thick. With the window at (100, 50) and its
    // client area at (101, 70), the caption runs from row 1 to row 20.
    RECT caption{left, left, left + inner.right, client.y - window.top};
    if (caption.bottom <= caption.top)
        return;
    const HDC context = GetWindowDC(Handle());
    FillFace(context, caption, FACE);
    const OwnedFont font = Arial(BOX_CAPTION_FONT);
    {
        const SelectedObject selected(context, font.Get());
        SetBkMode(context, TRANSPARENT);
        SetTextColor(context, RGB(0, 0, 0));
        const std::string text = WindowText(Handle());
        DrawTextA(context, text.c_str(), -1, &caption, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    ReleaseDC(Handle(), context);
}

// ---- CTTMgr ------------------------------------------------------------------------------------------------------

CTTMgr::CTTMgr()
{
    RegisterClasses();
}

CTTMgr::~CTTMgr()
{
    // Returning to None also destroys the cursor last loaded. The boxes are then cleared while the
    // other members still exist, as boxes and tiles hold references to the manager.
    SetCursorKind(DragCursor::None);
    boxes.clear();
}

CEdgeBox* CTTMgr::AddBox(int edge, const std::string& caption, HWND dialog, BoxOrientation orientation, int x, int y,
                         int maxTiles, int minTiles, bool fixedSize, int height, int width)
{
    auto box = std::make_unique<CEdgeBox>(*this, edge, CEdgeBox::Shape{orientation, maxTiles, minTiles, fixedSize});
    // The minimum applies to the requested size in dialog units; MapDialogRect then turns the
    // whole rectangle into pixels.
    RECT bounds{x, y, x + std::max(width, SMALLEST_BOX_WIDTH), y + std::max(height, SMALLEST_BOX_HEIGHT)};
    MapDialogRect(dialog, &bounds);
    // On failure nothing is added and the caller gets null. Otherwise the pointer returned stays
    // valid as more boxes are added, since the vector holds owners and not the boxes themselves.
    if (!box->Create(dialog, caption, bounds, nextId++))
        return nullptr;
    boxes.push_back(std::move(box));
    return boxes.back().get();
}

BOOL CTTMgr::AddTile(int edge, const std::string& text, const std::string& name, int index, int height, int width)
{
    CEdgeBox* const box = Box(edge);
    if (!box)
        return FALSE;
    // Only the first tile's size counts: after one of 12 by 35, a call with 20 by 50 still makes a
    // tile of 12 by 35. The pixel size must be ready before Create below, which reads it through
    // TileSize.
    if (tileHeight == 0)
    {
        tileHeight = height;
        tileWidth = width;
        RECT size{0, 0, width, height};
        MapDialogRect(GetParent(box->Handle()), &size);
        m_tilePixels = {size.right, size.bottom};
    }
    auto tile = std::make_unique<CDimTile>(*this, *box, text, name);
    if (!tile->Create(nextId++))
        return FALSE;
    box->Insert(std::move(tile), index);
    return TRUE;
}

CEdgeBox* CTTMgr::Box(int edge) const
{
    const auto found = std::ranges::find_if(boxes, [&](const auto& box) { return box->edge == edge; });
    return found == boxes.end() ? nullptr : found->get();
}

BOOL CTTMgr::GetTileText(int edge, int index, std::string& text) const
{
    const CEdgeBox* const box = Box(edge);
    const CDimTile* const tile = box ? box->TileAt(index) : nullptr;
    text = tile ? tile->Text() : "";
    // Answers FALSE for an unknown edge, an index out of range and a tile with an empty text
    // alike.
    return !text.empty();
}

int CTTMgr::GetTileCount(int edge) const
{
    const CEdgeBox* const box = Box(edge);
    return box ? box->Count() : 0;
}

EdgeLayout CTTMgr::Layout() const
{
    EdgeLayout layout;
    // The position in this array is the edge number: 0 across, 1 down, 2 page. An edge without a
    // box leaves its list empty.
    std::vector<std::string>* const lists[EDGE_COUNT] = {&layout.across, &layout.down, &layout.page};
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
        if (const CEdgeBox* const box = Box(edge))
            for (const auto& tile : box->tiles)
                lists[edge]->push_back(tile->Name());
    return layout;
}

CEdgeBox* CTTMgr::BoxUnder(POINT screen) const
{
    for (const auto& box : boxes)
        if (const RECT inner = box->InnerRect(); PtInRect(&inner, screen))
            return box.get();
    return nullptr;
}

void CTTMgr::BeginDrag(CDimTile& tile)
{
    tile.dragging = true;
    // The tile itself stays where it is until the drop. Capture keeps the mouse messages coming to
    // it while the pointer is over other boxes, so that its handler can go on calling DragTo and
    // Drop.
    SetCapture(tile.Handle());
    SetCursorKind(DragCursor::Carried);
    DrawHighlightFrame(tile.Handle());
    tile.box->dragIndex = tile.index;
    dragSource = tile.box;
}

void CTTMgr::DragTo(POINT screen)
{
    DragCursor kind = DragCursor::NoDrop;
    for (const auto& box : boxes)
    {
        const RECT inner = box->InnerRect();
        const bool inside = PtInRect(&inner, screen);
        // The loop does not stop at the box it finds, because the box the pointer has just left
        // must lose its band as well.
        box->SetHighlight(inside);
        if (!inside)
            continue;
        // A full box still takes its own tile back, since moving within it leaves the count
        // unchanged.
        const bool refuses = box->IsFull() && box.get() != dragSource;
        if (const CDimTile* const under = box->TileUnder(screen))
            kind = TileZone(box->shape.orientation, under->ScreenRect(), screen, under->dragging, refuses);
        else
            kind = refuses ? DragCursor::NoDrop : DragCursor::Carried;
    }
    SetCursorKind(kind);
}

void CTTMgr::Drop(CDimTile& tile, POINT screen)
{
    // Cleared before the tile is invalidated, so that the coming repaint leaves the band out.
    tile.dragging = false;
    ReleaseCapture();
    SetCursorKind(DragCursor::None);
    InvalidateRect(tile.Handle(), nullptr, TRUE);
    for (const auto& box : boxes)
        box->SetHighlight(false);

    // Emptied here so that the early returns below also end the drag.
    CEdgeBox* const source = std::exchange(dragSource, nullptr);
    CEdgeBox* const target = BoxUnder(screen);
    if (!target || !source)
        return;
    CDimTile* const under = target->TileUnder(screen);
    // The dragged tile is recognised by its address, because its `dragging` flag is already false.
    const DragCursor zone = under ? TileZone(target->shape.orientation, under->ScreenRect(), screen, under == &tile,
                                             target->IsFull() && target != source)
                                  : DragCursor::None;
    const bool exchange = zone == DragCursor::Exchange;
    // An exchange passes this limit and the minimum below, because it leaves the counts of both
    // boxes as they were.
    if (target->IsFull() && target != source && !exchange)
        return;
    const int oldIndex = tile.index;
    if (source->Count() <= source->shape.minTiles && !exchange)
        return;
    // Worked out before Remove, because DropIndex expects the index and count with the tile still
    // in place and allows for the gap itself.
    const int at = DropIndex(under ? under->index : -1, zone, target == source, oldIndex, target->Count());
    std::unique_ptr<CDimTile> moved = source->Remove(tile);
    if (!moved)
        return;
    target->Insert(std::move(moved), at);
    // With A, B, C, D in one box and A dropped on the middle of C, the steps give B, C, D, then B,
    // C, A, D, then B, A, D, and at last C, B, A, D. `under` stays valid throughout, as only the
    // owning pointers move.
    if (exchange)
        source->Insert(target->Remove(*under), oldIndex);
}

void CTTMgr::SetCursorKind(DragCursor kind)
{
    // Mouse moves mostly repeat the same kind, and this avoids loading the cursor again for them.
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    const UINT resource = CursorResource(kind);
    const HCURSOR next = resource ? static_cast<HCURSOR>(LoadImageA(WizardModule(), MAKEINTRESOURCEA(resource),
                                                                    IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE))
                                  : nullptr;
    // The new cursor is shown before the old one is destroyed, because a cursor in use must not be
    // destroyed. If loading fails, the arrow stands in; it is a shared system cursor and so is not
    // stored in m_cursor.
    SetCursor(next ? next : LoadCursorA(nullptr, IDC_ARROW));
    if (m_cursor)
        DestroyCursor(m_cursor);
    m_cursor = next;
}
