#include "toolbar/palette/customizer.h"

#include <algorithm>

#include "support/module.h"
#include "toolbar/bar/toolbar.h"
#include "toolbar/controls/button.h"
#include "toolbar/resource.h"

namespace bars
{
namespace
{
constexpr POINT FIRST_ICON{10, 15};
constexpr int ICONS_PER_ROW = 7;
constexpr int ICON_SPACING = 5;
constexpr SIZE ICON_SIZE{DEFAULT_BUTTON_SIZE.width, DEFAULT_BUTTON_SIZE.height};
constexpr SIZE IMAGE_SIZE{DEFAULT_BUTTON_SIZE.imageWidth, DEFAULT_BUTTON_SIZE.imageHeight};

RECT IconRect(int index)
{
    return RectAt({FIRST_ICON.x + index % ICONS_PER_ROW * (ICON_SIZE.cx + ICON_SPACING),
                   FIRST_ICON.y + index / ICONS_PER_ROW * (ICON_SIZE.cy + ICON_SPACING)},
                  ICON_SIZE);
}

ButtonDescription ButtonOf(const TBPICON& icon)
{
    const WORD style = StyleOfFace(icon.face);
    if (!icon.bitmap)
        return ButtonDescription::Stock(icon.stockIndexOrKind, style);
    return {.bitmap = icon.bitmap, .kind = static_cast<WORD>(icon.stockIndexOrKind), .style = style};
}

// The button that the drop has made, if any.
ControlPtr DropIcon(TBOBJECT& bar, TBPICON& icon, POINT point)
{
    if (!icon.bitmap && icon.stockIndexOrKind == TBSTOCK_GAP)
    {
        bar.MakeRoomForGap(point);
        return nullptr;
    }
    bar.NotifyIconDropped(icon);
    const auto button = std::make_shared<TBButtonCtl>(bar, icon.userValue, TBGROUP_START, ButtonOf(icon));
    bar.Add(button, {.mode = TBINSERT_ATPOINT, .point = point});
    return button->IsDestroyed() ? nullptr : button;
}
} // namespace

Customizer::Customizer(TBPREGISTRY& registry, TBPEDITCALLBACK onEdit, bool enableEdit)
    : Dialog(ThisModule(), "DlgPalette"), m_registry(registry), m_onEdit(onEdit), m_enableEdit(enableEdit),
      m_faces(Share<FacePainter>()), m_background(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
{
}

bool Customizer::OnInitDialog()
{
    constexpr int GRID = 8;
    const SIZE size = SizeOf(WindowRect(Handle()));
    const int x = ((ScreenSize().cx - size.cx) / 2 + GRID / 2) / GRID * GRID;
    SetWindowPos(Handle(), HWND_TOPMOST, x, (ScreenSize().cy - size.cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    for (Category& category : m_registry.Categories())
        AddToList(category);
    EnableItem(IDC_PALETTE_EDIT, m_enableEdit);
    return true;
}

void Customizer::OnDestroy()
{
    CancelDrag();
    for (Category& category : m_registry.Categories())
        category.listIndex = NOT_LISTED;
}

void Customizer::AddToList(Category& category)
{
    const int index = List(IDC_PALETTE_CATEGORIES).Add(category.name);
    if (index < 0)
        return;
    for (Category& other : m_registry.Categories())
    {
        if (other.listIndex >= index)
            ++other.listIndex;
    }
    category.listIndex = static_cast<short>(index);
    ShowSelection();
}

void Customizer::OnCategoryRemoved(int listIndex)
{
    if (listIndex != NOT_LISTED)
    {
        List(IDC_PALETTE_CATEGORIES).Remove(listIndex);
        for (Category& other : m_registry.Categories())
        {
            if (other.listIndex > listIndex)
                --other.listIndex;
        }
    }
    CancelDrag();
    ShowNameOf(nullptr);
    ShowSelection();
    DrawTools();
}

void Customizer::ShowSelection()
{
    List(IDC_PALETTE_CATEGORIES).Select(m_registry.selected ? m_registry.selected->listIndex : NOT_LISTED);
}

void Customizer::OnSelectionChanged()
{
    const int index = List(IDC_PALETTE_CATEGORIES).Selection();
    std::list<Category>& categories = m_registry.Categories();
    const auto found = std::ranges::find(categories, index, &Category::listIndex);
    m_registry.selected = index < 0 || found == categories.end() ? nullptr : &*found;
    DrawTools();
}

void Customizer::DrawTools()
{
    const HWND box = Item(IDC_PALETTE_TOOLS);
    if (!box)
        return;
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const ClientDC context(box);
    const SavedDC saved(context.Get());
    const RECT inner = Inset(ClientRect(box), 2, 2);
    IntersectClipRect(context.Get(), FIRST_ICON.x, FIRST_ICON.y, inner.right, inner.bottom);
    FillRect(context.Get(), &inner, m_background.Get());
    if (!m_registry.selected)
        return;
    for (int index = 0; const IconPtr& icon : m_registry.selected->icons)
    {
        icon->rect = IconRect(index++);
        m_faces->Draw(context.Get(), icon->rect, {icon->face, {icon->bitmap, IMAGE_SIZE, 0}});
    }
}

bool Customizer::OnCommand(int id, int code)
{
    if (id == IDC_PALETTE_CLOSE)
        End(0);
    else if (id == IDC_PALETTE_EDIT && m_onEdit)
        m_onEdit(Handle(), TBPEV_EDIT);
    else if (id == IDC_PALETTE_CATEGORIES && code == LBN_SELCHANGE)
        OnSelectionChanged();
    else
        return Dialog::OnCommand(id, code);
    return true;
}

std::optional<LRESULT> Customizer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto mouse = [&] { return ToScreen(Handle(), UnpackPoint(lParam)); };
    switch (message)
    {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(m_background.Get());
    case WM_PAINT:
        DefWindowProcA(Handle(), message, wParam, lParam);
        DrawTools();
        return 0;
    case WM_MOUSEMOVE:
        if (m_image)
            m_image->Follow(mouse());
        else
            ShowNameOf(IconAt(mouse()));
        return 0;
    case WM_LBUTTONDOWN:
        Guarded([&] { BeginDrag(mouse()); });
        return 0;
    case WM_LBUTTONUP:
        Guarded([&] { FinishDrag(mouse()); });
        return 0;
    case WM_CAPTURECHANGED:
        CancelDrag();
        return 0;
    default:
        return Dialog::OnMessage(message, wParam, lParam);
    }
}

IconPtr Customizer::IconAt(POINT screenPoint) const
{
    const HWND box = Item(IDC_PALETTE_TOOLS);
    const POINT point = ToClient(box, screenPoint);
    if (!m_registry.selected || !Contains(ClientRect(box), point))
        return nullptr;
    const std::vector<IconPtr>& icons = m_registry.selected->icons;
    const auto found =
        std::ranges::find_if(icons, [point](const IconPtr& icon) { return Contains(icon->rect, point); });
    return found == icons.end() ? nullptr : *found;
}

void Customizer::ShowNameOf(const IconPtr& icon)
{
    if (std::exchange(m_hovered, icon) != icon)
        SetItemText(IDC_PALETTE_NAME, icon ? icon->name : "");
}

void Customizer::BeginDrag(POINT screenPoint)
{
    const IconPtr icon = IconAt(screenPoint);
    if (!icon || m_image)
        return;
    const RECT rect = ToScreen(Item(IDC_PALETTE_TOOLS), icon->rect);
    if (auto image = TBDRAGIMAGE::Lift(rect, screenPoint, TBDRAGIMAGE::Leaves::Original))
    {
        SetCapture(Handle());
        m_image = std::move(image);
        m_dragged = icon;
    }
}

void Customizer::CancelDrag()
{
    m_image.reset();
    if (std::exchange(m_dragged, nullptr))
        ReleaseCaptureOf(Handle());
}

void Customizer::FinishDrag(POINT screenPoint)
{
    const IconPtr icon = m_dragged;
    std::unique_ptr<TBDRAGIMAGE> image = std::move(m_image);
    CancelDrag();
    const HWND target = WindowFromPoint(screenPoint);
    const ToolbarPtr bar = TBOBJECT::FromWindow(target);
    if (!icon || !bar || target != bar->Docked())
        return;
    if (const ControlPtr button = DropIcon(*bar, *icon, ToClient(target, screenPoint)))
        image->SlideTo(ToScreen(target, TopLeft(button->rect)));
}
} // namespace bars
