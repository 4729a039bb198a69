/*
 * Runs the wizard step where the user places dimension tiles in the page, across and down boxes.
 * Opening the step creates a CTTMgr, adds the boxes and fills them from the query's edge lists.
 * The manager holds the arrangement until TakeLayout gives it to the cube, so TakeLayout has to
 * run before the manager is replaced or released. When the Selector reports a change, Rebuild
 * makes the boxes and tiles anew. Next and Finish leave only if the checks pass; Back and Cancel
 * leave without them.
 */
#include <commctrl.h>

#include "sheet/base/excel/language.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"
#include "sheet/wizard/attached_databases.h"
#include "sheet/wizard/module.h"
#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/steps.h"
#include "support/text.h"

namespace
{
constexpr COLORREF DATA_AREA_COLOUR = RGB(192, 192, 192);
constexpr int SELECTOR_FOCUS_INSET = 5;

struct BoxPlace
{
    int edge;
    BoxOrientation orientation;
    int x, y, width, height;
    // Across and down need at least one tile each; the page box may be empty.
    int maxTiles, minTiles;
};

// In the order they are made.
constexpr BoxPlace BOX_PLACES[] = {
    {EDGE_PAGE, BoxOrientation::Vertical, 12, 30, 42, 90, MAX_PAGE_DIMENSIONS, 0},
    {EDGE_ACROSS, BoxOrientation::Rows, 130, 83, 113, 30, MAX_ACROSS_DIMENSIONS, 1},
    {EDGE_DOWN, BoxOrientation::Vertical, 87, 104, 42, 54, MAX_DOWN_DIMENSIONS, 1},
};

// The guide lines that lead from the boxes to the data area, in dialog units: each a polyline.
constexpr POINT GUIDE_LINES[][3] = {
    {{67, 67}, {250, 67}, {250, 78}},
    {{67, 67}, {67, 165}, {77, 165}},
    {{55, 55}, {238, 55}, {238, 67}},
    {{55, 55}, {55, 153}, {67, 153}},
};

constexpr ControlText TEXTS[] = {
    {0, TXT_STEP_2_TITLE, "Vantrel Wizard - Step 2 of 3"},
    {IDC_HELP_2, TXT_BUTTON_HELP, "&Help"},
    {IDCANCEL, TXT_BUTTON_CANCEL, "&Cancel"},
    {IDC_BACK_2, TXT_BUTTON_BACK, "< &Back"},
    {IDC_NEXT_2, TXT_BUTTON_NEXT, "&Next >"},
    {IDOK, TXT_BUTTON_FINISH, "&Finish"},
    {IDC_LAYOUT_PROMPT, TXT_LAYOUT_PROMPT, "Page Layout:  Place each dimension in the across, down, or page box."},
};

const std::string* EdgeList(const CQueryDoc& query, int edge)
{
    // Indexed by edge, so the order has to match the EDGE_ numbers; the captions in CreateBoxes
    // rely on the same order. The pointers lead to the query's own strings, not to copies.
    const std::string* const lists[EDGE_COUNT] = {&query.Edges().AcrossNames(), &query.Edges().DownNames(),
                                                  &query.Edges().PageNames()};
    return lists[edge];
}
} // namespace

CForm2::CForm2() : CWizDlg(IDD_WIZARD_LAYOUT) {}

bool CForm2::OnInitDialog()
{
    DisableExcel();
    UpdateWizardButtons(IDC_BACK_2, IDC_NEXT_2);
    SetControlTexts(Handle(), TEXTS);

    m_selectorFace.Reset(LoadBitmapA(WizardModule(), MAKEINTRESOURCEA(IDB_SELECTOR)));
    m_selectorPressed.Reset(LoadBitmapA(WizardModule(), MAKEINTRESOURCEA(IDB_SELECTOR_PRESSED)));
    // The button takes the size of its bitmap, because DrawSelectorButton copies the face without
    // scaling. If the bitmap did not load, the template's size stays.
    if (BITMAP face{}; GetObjectA(m_selectorFace.Get(), sizeof face, &face))
        SetWindowPos(Item(IDC_SELECTOR), nullptr, 0, 0, face.bmWidth, face.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_dataAreaBrush.Reset(CreateSolidBrush(DATA_AREA_COLOUR));
    m_selectorKeys.Subclass(Item(IDC_SELECTOR));

    acrossName = LoadText(TXT_ACROSS, "Across");
    downName = LoadText(TXT_DOWN, "Down");
    pageName = LoadText(TXT_PAGE, "Page");
    // OnDestroy sets this back to null, so the query holds the handle only while the step's window
    // exists.
    Query().Wizard().layoutStepWindow = Handle();
    startCell = Query().Layout().TargetText();

    m_manager = std::make_unique<CTTMgr>();
    CreateBoxes();
    FillTiles();
    CenterOnExcel();
    // The Selector's button comes first in the tab order, and Enter there opens the Selector: the step opens on Next,
    // the button that Enter is shown to press.
    FocusItem(IDC_NEXT_2);
    return false;
}

void CForm2::CreateBoxes()
{
    m_manager->SetQueryDoc(queryDoc);
    const std::string* const captions[EDGE_COUNT] = {&acrossName, &downName, &pageName};
    // This call takes the height before the width, the reverse of their order in BoxPlace.
    for (const BoxPlace& place : BOX_PLACES)
        m_manager->AddBox(place.edge, *captions[place.edge], Handle(), place.orientation, place.x, place.y,
                          place.maxTiles, place.minTiles, true, place.height, place.width);
}

void CForm2::FillTiles()
{
    CQueryDoc& query = Query();
    query.CheckSelectionLengths(SelectionLengths::Store);
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        const std::string& list = *EdgeList(query, edge);
        // An edge list is one string of names; the first empty name marks its end.
        for (int k = 0;; ++k)
        {
            const std::string name = ListItem(list, k);
            if (name.empty())
                break;
            const int entry = query.FindDimByName(name);
            const CDimEntry* const found = entry >= 0 ? &query.Dimensions()[entry] : nullptr;
            // The tile shows the description, or the name if there is none, and then the selected
            // count: Region with a count of 3 reads "Region ( 3 )". A name that the query does not
            // know gets 0. The bare name is passed along beside this text.
            const std::string label = found && !found->description.empty() ? found->description : name;
            const std::string text = label + Format(" ( %ld )", found ? found->selectedCount : 0L);
            m_manager->AddTile(edge, text, name, k, TILE_HEIGHT_UNITS, TILE_WIDTH_UNITS);
        }
    }
    if (CAddInSession* const session = Session(); session && session->attachedNames.empty())
        RebuildAttachedNames(*session);
}

void CForm2::TakeLayout()
{
    CQueryDoc& query = Query();
    if (m_manager)
        query.Cube().ApplyLayout(m_manager->Layout());
    query.RefreshDimensions();
}

void CForm2::Rebuild(bool switchHost)
{
    const HostNotReady busy(switchHost ? Session() : nullptr);
    // This must come first: the old manager holds the only record of the tiles moved since the
    // layout was last taken.
    TakeLayout();
    m_manager = std::make_unique<CTTMgr>();
    CreateBoxes();
    FillTiles();
}

void CForm2::OnEnterOnSelector()
{
    RunSelector();
    FocusItem(IDC_NEXT_2);
}

LRESULT CForm2::SelectorKeys::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter would go to the default button, Next; on this button it opens the Selector and stays in the step.
    const auto* const pending = reinterpret_cast<const MSG*>(lParam);
    // Only with WM_GETDLGCODE is lParam a pointer to a MSG, and even then it may be null, so the
    // order of these tests matters.
    if (message == WM_GETDLGCODE && pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN)
        return Window::OnMessage(message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
    {
        form.OnEnterOnSelector();
        return 0;
    }
    // The Enter key handled above is also translated into this character, which is swallowed so
    // that the button does not see it.
    if (message == WM_CHAR && wParam == '\r')
        return 0;
    return Window::OnMessage(message, wParam, lParam);
}

void CForm2::RunSelector()
{
    CQueryDoc& query = Query();
    if (query.Cube().RunSelector(query, ""))
        Rebuild(false);
    SetActiveWindow(Handle());
}

bool CForm2::ChecksPass()
{
    return Query().CheckDimensionCount() && Query().CheckEdgePlacement();
}

void CForm2::Leave(INT_PTR result)
{
    // The manager goes before the dialog closes, so TakeLayout must be called earlier; after this
    // it would only refresh the dimensions.
    m_manager.reset();
    Close(result);
}

bool CForm2::OnCommand(int id, int code)
{
    if (code != BN_CLICKED)
        return false;
    switch (id)
    {
    case IDC_SELECTOR:
        RunSelector();
        return true;
    case IDC_NEXT_2:
        TakeLayout();
        if (ChecksPass())
            Leave(WIZARD_NEXT);
        return true;
    case IDOK:
        // The start cell and the layout are stored even if a check then fails and the step stays
        // open.
        Query().Layout().SetStartCellText(startCell);
        TakeLayout();
        if (ChecksPass())
            Leave(IDOK);
        return true;
    case IDC_BACK_2:
        // The measures step fills its chosen list from the query's measures, so they are brought
        // in line with the cube before going back.
        Query().Measures().RebuildFromCube(Query().Cube());
        TakeLayout();
        Leave(WIZARD_BACK);
        return true;
    case IDCANCEL:
        Leave(IDCANCEL);
        return true;
    case IDC_HELP_2:
        ShowHelp(HELP_LAYOUT_STEP);
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> CForm2::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_REBUILD_LAYOUT:
        Rebuild(true);
        return 0;
    case WM_DRAWITEM:
        if (wParam != IDC_SELECTOR)
            break;
        DrawSelectorButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLOREDIT:
    // An edit control that is read-only or disabled asks with this message, so both lead here.
    // Windows does not free the returned brush; the member keeps it alive between calls.
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != Item(IDC_DATA_AREA))
            break;
        SetBkColor(reinterpret_cast<HDC>(wParam), DATA_AREA_COLOUR);
        return reinterpret_cast<LRESULT>(m_dataAreaBrush.Get());
    case WM_PAINT:
        PaintGuideLines();
        return 0;
    case WM_MOUSEMOVE:
        CreateToolTip();
        break;
    default:
        break;
    }
    return CWizDlg::OnMessage(message, wParam, lParam);
}

void CForm2::OnDestroy()
{
    m_manager.reset();
    m_selectorKeys.Destroy();
    if (queryDoc)
        queryDoc->Wizard().layoutStepWindow = nullptr;
}

void CForm2::DrawSelectorButton(const DRAWITEMSTRUCT& item) const
{
    const HBITMAP face = (item.itemState & ODS_SELECTED) ? m_selectorPressed.Get() : m_selectorFace.Get();
    const OwnedDC memory(CreateCompatibleDC(item.hDC));
    {
        const SelectedObject selected(memory.Get(), face);
        BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
               item.rcItem.bottom - item.rcItem.top, memory.Get(), 0, 0, SRCCOPY);
    }
    if (item.itemState & ODS_FOCUS)
    {
        RECT focus = item.rcItem;
        InflateRect(&focus, -SELECTOR_FOCUS_INSET, -SELECTOR_FOCUS_INSET);
        DrawFocusRect(item.hDC, &focus);
    }
}

void CForm2::PaintGuideLines() const
{
    const PaintDC paint(Handle());
    const SelectedObject pen(paint.Get(), GetStockObject(BLACK_PEN));
    for (const auto& line : GUIDE_LINES)
    {
        POINT points[3];
        for (int i = 0; i < 3; ++i)
        {
            // MapDialogRect scales by the dialog's font, so the lines keep their place among the
            // controls. With base units of 8 by 16 pixels, the corner 250, 78 becomes 250 * 8 / 4
            // = 500 and 78 * 16 / 8 = 156. Only the left and top of the rectangle are used.
            RECT corner{line[i].x, line[i].y, line[i].x, line[i].y};
            MapDialogRect(Handle(), &corner);
            points[i] = {corner.left, corner.top};
        }
        Polyline(paint.Get(), points, 3);
    }
}

void CForm2::CreateToolTip()
{
    // Mouse moves over the dialog call this again and again; the first that succeeds makes the
    // tool tip, and a failure is retried on the next move.
    if (m_toolTip)
        return;
    m_toolTip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, WizardModule(), nullptr);
    if (!m_toolTip)
        return;
    std::string text = LoadText(TXT_SELECTOR, "Selector");
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // With these flags uId is a window handle, and the tool tip subclasses the button to see its
    // mouse messages, so the dialog need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_SELECTOR));
    tool.lpszText = text.data();
    SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(m_toolTip, TTM_ACTIVATE, TRUE, 0);
}
