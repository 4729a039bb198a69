/*
 * Shows a modeless dialog with a percentage bar, built from a template in memory instead of a
 * resource. Create makes the window, and Windows calls Procedure during that call, which hands
 * over to OnInitDialog to set the texts, the gauge window and an off-screen bitmap. SetPercent
 * then draws at once through Draw, without waiting for a paint message, while GaugeProcedure calls
 * the same Draw when Windows asks for a repaint. A percentage set before Create is lost, because
 * OnInitDialog starts again from 0.
 */
#include "sheet/render/progress_dlg.h"

#include <algorithm>
#include <vector>

#include "sheet/base/excel/language.h"
#include "support/module.h"
#include "support/text.h"

namespace
{

constexpr char GAUGE_CLASS[] = "VnProgressGauge";
constexpr char GAUGE_NAME[] = "Gauge";
// A COLORREF holds blue in its high byte, so this is pure blue.
constexpr COLORREF BAR_COLOUR = 0xFF0000;
constexpr COLORREF WHITE = RGB(255, 255, 255);
// The bitmap must be at least as large as the gauge, which takes 175 by 20 pixels. GAUGE_PLACE is
// in pixels, unlike the template's dialog units, so it does not scale with the font.
constexpr int BITMAP_SIZE = 256;
constexpr RECT GAUGE_PLACE{40, 40, 215, 60};

// The template, in dialog units: the caption and one line of text.
constexpr short DIALOG_WIDTH = 157;
constexpr short DIALOG_HEIGHT = 51;
constexpr short FONT_POINTS = 8;
constexpr char FONT_NAME[] = "MS Sans Serif";
constexpr WORD STATIC_CLASS = 0x0082;
constexpr char TEMPLATE_CAPTION[] = "Generating Formulas";
constexpr char TEMPLATE_MESSAGE[] = "Generating Excel formulas";

void AppendText(std::vector<WORD>& words, std::string_view text)
{
    for (const wchar_t character : ToWide(text))
        words.push_back(character);
    // The terminating zero is part of the format; an empty text becomes this single word.
    words.push_back(0);
}

std::vector<WORD> DialogTemplate()
{
    std::vector<WORD> words;
    const auto append32 = [&](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    // WS_VISIBLE is left out, so the dialog stays hidden until Create shows it with its gauge in
    // place. DS_SETFONT requires the point size and font name after the caption.
    append32(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
    append32(0);
    // One control, the position, the size, no menu and the standard dialog class. DS_CENTER
    // overrides the zero position.
    words.insert(words.end(), {1, 0, 0, static_cast<WORD>(DIALOG_WIDTH), static_cast<WORD>(DIALOG_HEIGHT), 0, 0});
    AppendText(words, TEMPLATE_CAPTION);
    words.push_back(FONT_POINTS);
    AppendText(words, FONT_NAME);

    // A control entry must start on a 32-bit boundary. The header takes 11 words, the caption 20,
    // the point size 1 and the font name 14, which makes 46, so no padding is added; a caption one
    // character longer would make 47 and need it.
    if (words.size() % 2)
        words.push_back(0);
    append32(WS_CHILD | WS_VISIBLE | SS_CENTER);
    append32(0);
    // 0xFFFF announces that a predefined class number follows instead of a class name.
    words.insert(words.end(), {8, 8, static_cast<WORD>(DIALOG_WIDTH - 16), 10, PROGRESS_TEXT_ID, 0xFFFF, STATIC_CLASS});
    AppendText(words, TEMPLATE_MESSAGE);
    words.push_back(0);
    return words;
}

void RegisterGaugeClass(WNDPROC procedure)
{
    WNDCLASSA gaugeClass{};
    // A window class can be registered only once per module, so later dialogs use the one already
    // there.
    if (GetClassInfoA(ThisModule(), GAUGE_CLASS, &gaugeClass))
        return;
    gaugeClass.style = CS_HREDRAW | CS_VREDRAW;
    gaugeClass.lpfnWndProc = procedure;
    gaugeClass.hInstance = ThisModule();
    gaugeClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    gaugeClass.lpszClassName = GAUGE_CLASS;
    RegisterClassA(&gaugeClass);
}

} // namespace

CProgressDlg::CProgressDlg(std::string caption, std::string message, HWND parent)
    : m_caption(std::move(caption)), m_message(std::move(message)), m_parent(parent)
{
}

CProgressDlg::~CProgressDlg() = default;

bool CProgressDlg::Create()
{
    if (m_dialog)
        return true;
    RegisterGaugeClass(GaugeProcedure);
    const std::vector<WORD> form = DialogTemplate();
    CreateDialogIndirectParamA(ThisModule(), reinterpret_cast<const DLGTEMPLATE*>(form.data()), m_parent, Procedure,
                               reinterpret_cast<LPARAM>(this));
    // m_dialog is set by OnInitDialog during the call above, so it also tells whether creation
    // succeeded.
    if (!m_dialog)
        return false;
    ShowWindow(m_dialog.Get(), SW_SHOW);
    UpdateWindow(m_dialog.Get());
    return true;
}

void CProgressDlg::OnInitDialog(HWND dialog)
{
    m_dialog.Reset(dialog);
    SetWindowTextA(dialog,
                   (m_caption.empty() ? LoadText(TXT_GAUGE_TITLE, "Creating Vantrel Query") : m_caption).c_str());
    SetDlgItemTextA(dialog, PROGRESS_TEXT_ID,
                    (m_message.empty() ? LoadText(TXT_GAUGE_TEXT, TEMPLATE_MESSAGE) : m_message).c_str());

    m_gauge = CreateWindowExA(0, GAUGE_CLASS, GAUGE_NAME, WS_CHILD | WS_VISIBLE | WS_BORDER, GAUGE_PLACE.left,
                              GAUGE_PLACE.top, GAUGE_PLACE.right - GAUGE_PLACE.left,
                              GAUGE_PLACE.bottom - GAUGE_PLACE.top, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(PROGRESS_GAUGE_ID)), ThisModule(), nullptr);
    // Messages sent while the gauge is being created arrive before this pointer is set;
    // GaugeProcedure therefore checks it for null.
    SetWindowLongPtrA(m_gauge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    {
        const ClientDC screen(m_gauge);
        m_memory.Reset(CreateCompatibleDC(screen.Get()));
        // The bitmap is made to match the window's DC, because a new memory DC holds a monochrome
        // bitmap and would yield another one.
        m_bitmap.Reset(CreateCompatibleBitmap(screen.Get(), BITMAP_SIZE, BITMAP_SIZE));
    }
    m_selectedBitmap.emplace(m_memory.Get(), m_bitmap.Get());
    // The font has to be selected before the text metrics are read, or they would describe the
    // DC's default font.
    m_selectedFont.emplace(m_memory.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    m_brush.Reset(CreateSolidBrush(BAR_COLOUR));
    TEXTMETRICA metrics{};
    GetTextMetricsA(m_memory.Get(), &metrics);
    m_characterWidth = metrics.tmAveCharWidth;
    m_characterHeight = metrics.tmHeight;
    SetPercent(0);
}

void CProgressDlg::SetPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    Draw();
}

void CProgressDlg::Draw() const
{
    if (!m_gauge || !m_memory)
        return;
    RECT client{};
    GetClientRect(m_gauge, &client);
    RECT bar = client;
    // Multiplying before dividing keeps the precision in integers: a client width of 173 at 50
    // percent gives 8650 / 100 = 86.
    bar.right = client.left + (client.right - client.left) * m_percent / 100;
    const HDC memory = m_memory.Get();
    FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(memory, &bar, m_brush.Get());

    // The figure is blue on white and white where the bar lies under it.
    const std::string figure = Format("%d%%", m_percent);
    SetBkMode(memory, TRANSPARENT);
    RECT rest = client;
    rest.left = bar.right;
    // The figure is drawn twice, centred in the whole client area both times so that the two parts
    // line up, and each pass is clipped to its own side. The rectangles meet at bar.right without
    // overlapping; at 0 percent the bar's region is empty and only the second pass shows.
    for (const auto& [area, colour] : {std::pair{bar, WHITE}, std::pair{rest, BAR_COLOUR}})
    {
        SetTextColor(memory, colour);
        // SelectClipRgn works on a copy, so the region may be freed at the end of each pass.
        const OwnedRegion clip(CreateRectRgnIndirect(&area));
        SelectClipRgn(memory, clip.Get());
        RECT text = client;
        DrawTextA(memory, figure.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // Without this reset the next Draw would fill only the part last clipped to.
        SelectClipRgn(memory, nullptr);
    }
    // The finished picture is copied in one step, so the gauge does not flicker.
    BitBlt(ClientDC(m_gauge).Get(), 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
}

INT_PTR CALLBACK CProgressDlg::Procedure(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        reinterpret_cast<CProgressDlg*>(lParam)->OnInitDialog(dialog);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK CProgressDlg::GaugeProcedure(HWND gauge, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        {
            // Beginning and ending the paint marks the window as valid; without it Windows would
            // keep sending WM_PAINT. The scope ends before Draw, which gets its own DC and
            // repaints the whole gauge.
            const PaintDC paint(gauge);
        }
        if (const auto* dialog = reinterpret_cast<const CProgressDlg*>(GetWindowLongPtrA(gauge, GWLP_USERDATA)))
            dialog->Draw();
        return 0;
    }
    return DefWindowProcA(gauge, message, wParam, lParam);
}
