// CProgressDlg: a small modeless dialog with a percentage bar, shown while the formulas of a large query are written
// one cell at a time.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/handles.h"
#include "support/scope.h"

inline constexpr int PROGRESS_TEXT_ID = 1045;
inline constexpr int PROGRESS_GAUGE_ID = 1048;

class CProgressDlg : Pinned
{
public:
    explicit CProgressDlg(HWND parent = nullptr) : CProgressDlg({}, {}, parent) {}
    // Empty texts are the add-in's own.
    CProgressDlg(std::string caption, std::string message, HWND parent);
    ~CProgressDlg();

    // Creates and shows the dialog, centred, with the bar at 0 %.
    bool Create();
    // Clamped to 0 to 100.
    void SetPercent(int percent);

    int Percent() const { return m_percent; }
    HWND Handle() const { return m_dialog.Get(); }
    HWND Gauge() const { return m_gauge; }

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GaugeProcedure(HWND gauge, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void Draw() const;

    std::string m_caption;
    std::string m_message;
    HWND m_parent;
    // The image is drawn here and then copied to the gauge.
    OwnedBitmap m_bitmap;
    OwnedBrush m_brush;
    OwnedDC m_memory;
    std::optional<SelectedObject> m_selectedBitmap;
    std::optional<SelectedObject> m_selectedFont;
    // Goes first, while what it draws with is still there.
    OwnedWindow m_dialog;
    HWND m_gauge = nullptr;
    int m_characterWidth = 0;
    int m_characterHeight = 0;
    int m_percent = 0;
};
