// The sections of a status bar, their sizes and their layout. Nothing here needs a window.
#pragma once

#include <vector>

#include "include/vnbars_status.h"
#include "toolbar/drawing.h"

namespace bars
{
struct StatusMetrics
{
    int sectionHeight;
    int characterWidth;

    // Those of the user-interface font.
    static const StatusMetrics& Get();

    // With a top border of 2 and a section height of 18 this is 27. SBOBJECT::LayOut puts the
    // sections at 4 to 24, which leaves the lower border and one more row.
    int BarHeight(int topBorder) const { return 2 * topBorder + sectionHeight + 5; }
    int MeterBlock() const { return sectionHeight / 2; }
};

constexpr WORD TEXT_KINDS = SBKIND_LEFT | SBKIND_CENTER | SBKIND_RIGHT | SBKIND_FLUSHLEFT;
constexpr WORD SPACER_KINDS = SBKIND_GAP | SBKIND_SEPARATOR;
constexpr int METER_SPACING = 2;

struct SBSECTION : SBSECTIONDEF
{
    SBSECTION(const SBSECTIONDEF& normalised, const StatusMetrics& metrics);

    bool IsSpacer() const { return kind & SPACER_KINDS; }
    bool IsClock() const { return kind & SBKIND_CLOCK; }
    bool IsMeter() const { return kind & SBKIND_METER; }
    bool IsSpring() const { return style & SBSTYLE_SPRING; }
    bool HoldsText() const { return (kind & TEXT_KINDS) && !IsClock(); }
    int Border() const { return kind & SBKIND_NOBORDER ? 0 : 1; }

    DWORD StyleValue() const { return MAKELONG(kind, style); }
    void ChangeStyle(DWORD value);
    void SetMeter(bool on);
    int FilledBlocks(const StatusMetrics& metrics) const;

    WORD State() const;
    void ApplyState(WORD request);

    // In client coordinates once laid out. Its width is set by the constructor and, for a spring,
    // by each layout.
    RECT rect{};
    LONG minimumPixels = 0; // of a spring
    std::string text;
    COLORREF color = BLACK;
    // Has no default because the constructor takes it from the kind bits.
    bool hidden;
    bool disabled = false;
    bool grey = false;
    // Has meaning just while IsMeter holds.
    DWORD styleBeforeMeter = 0;
    short meterMinimum = 0;
    short meterMaximum = 0;
    short meterValue = 0;
};

// The order of the sections is their order on the bar, and LayOut depends on Link having kept it.
struct SectionSet
{
    short id = 0;
    bool hasSpring = false;
    // Linking may move the elements, so pointers and indexes into it do not survive an insertion.
    std::vector<SBSECTION> sections;

    void Normalise(SBSECTIONDEF& definition, int clockCharacters);
    void Link(const SBSECTION& section);

    // `span` is the room for the sections, between the borders.
    void LayOut(const RECT& span, int spacing);
};
} // namespace bars
