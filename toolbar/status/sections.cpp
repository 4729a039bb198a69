/*
 * Turns section definitions into sized sections and arranges them along a bar. A definition goes
 * through Normalise first, then becomes an SBSECTION that works out its own width, and Link puts
 * it in its place in the set. LayOut relies on that order: it packs the left sections, then either
 * stretches the spring or pushes the right sections against the far edge. The remaining methods
 * keep the style, state and meter values that painting reads.
 */
#include "toolbar/status/sections.h"

#include <algorithm>
#include <span>

#include "standins/vnlocale/vnlocale.h"

namespace bars
{
namespace
{
constexpr short DEFAULT_CHARACTERS = 2;
constexpr short SPRING_CHARACTERS = 150;
constexpr LONG SEPARATOR_PIXELS = 2;

using Sections = std::span<SBSECTION>;

void Place(SBSECTION& section, LONG left, LONG width)
{
    section.rect.left = left;
    section.rect.right = left + width;
}

// Returns where a further section would start, spacing included. From 8 with spacing 7, widths 50
// and 30 take 8 to 58 and 65 to 95, and the result is 102.
LONG PlaceForwards(Sections sections, LONG left, int spacing)
{
    for (SBSECTION& section : sections)
    {
        Place(section, left, Width(section.rect));
        left = section.rect.right + spacing;
    }
    return left;
}

// With the spacing before each of them.
LONG RoomFor(Sections sections, int spacing)
{
    LONG room = 0;
    for (const SBSECTION& section : sections)
        room += spacing + Width(section.rect);
    return room;
}
} // namespace

const StatusMetrics& StatusMetrics::Get()
{
    // Measured at the first call and kept, so later calls return the same sizes.
    static const TEXTMETRICA font = MetricsOf(INTGetUIFont());
    static const StatusMetrics metrics{font.tmHeight + font.tmExternalLeading + 2, font.tmAveCharWidth};
    return metrics;
}

// Until the first layout rect.left is 0 and rect.right carries the width, which PlaceForwards
// preserves. A text section of 10 characters at 7 pixels with a border gets 12 * 7 + 2 = 86. A
// spring gets a minimum instead, as its width depends on the bar.
SBSECTION::SBSECTION(const SBSECTIONDEF& normalised, const StatusMetrics& metrics)
    : SBSECTIONDEF(normalised), hidden(kind & SBKIND_HIDDEN)
{
    // The hidden bit has already been copied to its own field, and a section becomes a meter
    // through SetMeter, not through its definition.
    kind &= ~(SBKIND_HIDDEN | SBKIND_METER);
    if (kind & SBKIND_GAP)
        rect.right = metrics.characterWidth;
    else if (kind & SBKIND_SEPARATOR)
        rect.right = SEPARATOR_PIXELS;
    else if (IsSpring())
        minimumPixels = (minimumWidth + 1) * metrics.characterWidth + 2 * Border();
    else
        rect.right = (width + 2) * metrics.characterWidth + 2 * Border();
}

void SBSECTION::ChangeStyle(DWORD value)
{
    constexpr WORD CHANGEABLE_KINDS = TEXT_KINDS | SPACER_KINDS | SBKIND_HIDDEN | SBKIND_NOBORDER | SBKIND_RAISED;
    constexpr WORD CHANGEABLE_STYLES = 0xFFF8;
    if (value == StyleValue() || IsSpacer())
        return;
    WORD added = LOWORD(value) & CHANGEABLE_KINDS;
    // Text kinds exclude each other, so a new one replaces the old. Other kinds are added to what
    // is there.
    if (added & TEXT_KINDS)
        kind &= ~TEXT_KINDS;
    if ((added & SBKIND_RAISED) || (HIWORD(value) & SBSTYLE_SUNKEN))
        kind &= ~(SBKIND_NOBORDER | SBKIND_RAISED);
    // If both are asked for, no border wins over raised.
    if (added & SBKIND_NOBORDER)
        added &= ~SBKIND_RAISED;
    kind |= added;
    style |= HIWORD(value) & CHANGEABLE_STYLES;
}

// The style is saved while the meter bit is still off, so restoring it also ends the meter. Style
// changes made in between are lost.
void SBSECTION::SetMeter(bool on)
{
    if (on == IsMeter())
        return;
    if (on)
    {
        styleBeforeMeter = StyleValue();
        kind |= SBKIND_METER;
        return;
    }
    kind = LOWORD(styleBeforeMeter);
    style = HIWORD(styleBeforeMeter);
}

int SBSECTION::FilledBlocks(const StatusMetrics& metrics) const
{
    const int fitting = (Width(rect) - 2) / (metrics.MeterBlock() + METER_SPACING);
    const int range = meterMaximum - meterMinimum;
    // With 10 blocks fitting, a range of 0 to 50 and a value of 25, this gives 10 * 25 / 50 = 5.
    // An empty range yields 0 and avoids a division by zero; a value above the maximum is capped
    // at the blocks that fit.
    return range == 0 ? 0 : std::min(fitting, fitting * (meterValue - meterMinimum) / range);
}

WORD SBSECTION::State() const
{
    return (hidden ? SBSTATE_HIDDEN : SBSTATE_SHOWN) | (disabled ? SBSTATE_DISABLED : SBSTATE_ENABLED) |
           (grey ? SBSTATE_GREY : SBSTATE_NORMAL);
}

// A pair with neither bit set keeps its current value. With both set, hidden, disabled and normal
// win.
void SBSECTION::ApplyState(WORD request)
{
    if (request & (SBSTATE_HIDDEN | SBSTATE_SHOWN))
        hidden = request & SBSTATE_HIDDEN;
    if (request & (SBSTATE_DISABLED | SBSTATE_ENABLED))
        disabled = request & SBSTATE_DISABLED;
    if (request & (SBSTATE_NORMAL | SBSTATE_GREY))
        grey = !(request & SBSTATE_NORMAL);
}

// Rewrites the caller's definition. A set takes one spring at most; the exchange runs just for
// sections that ask to be one, and a second falls through to become an ordinary section.
void SectionSet::Normalise(SBSECTIONDEF& definition, int clockCharacters)
{
    if (definition.kind & SPACER_KINDS)
    {
        definition.kind &= SPACER_KINDS;
        definition.style = 0;
        definition.width = 0;
        return;
    }
    if (definition.kind & SBKIND_CLOCK)
        definition.width = std::max(definition.width, static_cast<short>(clockCharacters));
    if ((definition.style & SBSTYLE_SPRING) && !std::exchange(hasSpring, true))
    {
        definition.minimumWidth = definition.width < 0 ? DEFAULT_CHARACTERS : definition.width;
        definition.width = SPRING_CHARACTERS;
        return;
    }
    definition.style &= ~SBSTYLE_SPRING;
    if (definition.width <= 0)
        definition.width = DEFAULT_CHARACTERS;
}

void SectionSet::Link(const SBSECTION& section)
{
    if (!(section.placement & (SBPLACE_LEFT | SBPLACE_CENTER | SBPLACE_RIGHT)))
        return;
    // A left section goes behind the other left ones; any other goes in front of the first right
    // one. Right sections therefore end up in reverse: adding A, then B gives B, A, with A at the
    // far edge.
    const auto before = std::ranges::find_if(sections, [&section](const SBSECTION& other) {
        return section.placement & SBPLACE_LEFT ? !(other.placement & SBPLACE_LEFT) : other.placement & SBPLACE_RIGHT;
    });
    sections.insert(before, section);
}

void SectionSet::LayOut(const RECT& span, int spacing)
{
    for (SBSECTION& section : sections)
    {
        section.rect.top = span.top;
        section.rect.bottom = span.bottom;
    }
    auto next = std::ranges::find_if(
        sections, [](const SBSECTION& section) { return !(section.placement & SBPLACE_LEFT) || section.IsSpring(); });
    const LONG left = PlaceForwards({sections.begin(), next}, span.left, spacing);

    if (next != sections.end() && next->IsSpring())
    {
        const Sections followers(next + 1, sections.end());
        // With the right edge at 600, left at 102, spacing 7 and one follower 40 wide, the spring
        // gets 600 - 47 - 102 = 451. It ends at 553, and the follower fills 560 to 600.
        const LONG spare = span.right - RoomFor(followers, spacing) - left;
        // Followers are pushed beyond the edge rather than letting the spring shrink below its
        // minimum. Without followers the minimum is 0, which still rules out a negative width.
        Place(*next, left, std::max(spare, followers.empty() ? 0 : next->minimumPixels));
        PlaceForwards(followers, next->rect.right + spacing, spacing);
        return;
    }

    auto first = sections.end();
    while (first != next && (first[-1].placement & SBPLACE_RIGHT) && !first[-1].IsSpring())
        --first;
    const Sections rightRun(first, sections.end());
    const LONG edge = span.right - RoomFor(rightRun, spacing);
    // RoomFor counts a spacing before the first section, so that is added back. If edge falls
    // short of left, the run starts at left and cannot cover the left sections.
    PlaceForwards(rightRun, edge < left ? left : edge + spacing, spacing);
}
} // namespace bars
