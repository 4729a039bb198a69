// One status bar, which lives as long as its window. The owner may destroy it inside a notification, so notifying is
// the last thing that any of its functions does.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "toolbar/library.h"
#include "toolbar/status/sections.h"

namespace bars
{
class SBOBJECT : Pinned
{
public:
    static constexpr int DEFAULT_TOP_BORDER = 2;

    explicit SBOBJECT(HWND window);
    ~SBOBJECT();

    static bool Create(HWND window, const CREATESTRUCTA& creation);
    static SBOBJECT* FromWindow(HWND window);
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    int BarHeight() const { return StatusMetrics::Get().BarHeight(m_topBorder); }
    int Reposition();
    LRESULT SetBorders(int spacing, int side, int top);

    int SetId() const { return m_set->id; }
    void SwitchSet(short id);
    void AddSections(std::span<SBSECTIONDEF> definitions);
    SBSECTION* Find(short id);

    // painting.cpp. Texts and meters are drawn at once, so that they show while the owner is busy.
    void Invalidate(const SBSECTION& section) const { InvalidateRect(m_window, &section.rect, FALSE); }
    void RedrawText(const SBSECTION& section) const;
    void RedrawClocks() const;
    void DrawMeter(const SBSECTION& section) const;

    OwnerLink<SBEVENT> owner;

private:
    static constexpr size_t SET_COUNT = 5;

    struct MeterBrush
    {
        OwnedBrush brush{CreateSolidBrush(RGB(0, 0, 255))};
    };

    void LayOut();
    void Paint();
    void OnMouseButton(UINT message, POINT point);
    void EndPress();
    LRESULT Notify(WORD code, SBEVENT event) const;

    HWND m_window;
    std::shared_ptr<MeterBrush> m_meter = Share<MeterBrush>();
    std::array<SectionSet, SET_COUNT> m_sets;
    SectionSet* m_set = m_sets.data();
    std::optional<size_t> m_pressed; // an index into the current set
    int m_topBorder = DEFAULT_TOP_BORDER;
    int m_sideBorder = 8;
    int m_spacing = StatusMetrics::Get().characterWidth;
    bool m_docked = true;
    bool m_paintedOnce = false;
};
} // namespace bars
