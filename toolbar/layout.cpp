#include "toolbar/layout.h"

#include <algorithm>
#include <span>
#include <vector>

#include "toolbar/controls/spacers.h"

namespace bars
{
namespace
{
constexpr LONG OUT_OF_SIGHT = 20000;

using Controls = std::span<const ControlPtr>;
using Row = std::vector<TBControl*>;

void MoveTo(TBControl& control, POINT corner)
{
    control.rect = RectAt(corner, SizeOf(control.rect));
}

// Lays out a docked bar as a row; a vertical one is turned for it.
class DockedLayout
{
public:
    explicit DockedLayout(const BarShape& shape) : m_shape(shape), m_vertical(shape.IsVertical()) {}

    void Run(Controls controls, const RECT& client) const
    {
        for (const ControlPtr& control : controls)
            control->rect = Turned(PlacedAcross(*control), m_vertical);

        const int border = m_vertical ? m_shape.topBorder : m_shape.sideBorder;
        const Controls start = Leading(controls, TBGROUP_START);
        const Controls rest = controls.subspan(start.size());
        const LONG left = PlaceForwards(start, border);
        const LONG right = PlaceEndGroup(rest, Turned(client, m_vertical).right - border - 1);

        const Controls centre = Leading(rest, TBGROUP_CENTER);
        const LONG spare = right - left - TotalLength(centre);
        if (spare >= 0)
            PlaceForwards(centre, left + spare / 2);
        else
            PlaceForwards(rest, left);
    }

private:
    static Controls Leading(Controls controls, WORD group)
    {
        return {controls.begin(), std::ranges::find_if(controls, [group](auto& next) { return !next->IsIn(group); })};
    }

    RECT PlacedAcross(const TBControl& control) const
    {
        constexpr LONG GAP_START = 2;
        constexpr LONG SEPARATOR_START = 3;
        const RECT row = Turned(control.rect, m_vertical);
        const LONG edge = m_shape.IsAtFarEdge();
        if (control.kind == TBKIND_GAP)
        {
            const LONG length = static_cast<const TBGapCtl&>(control).count * (m_shape.button.cx / 4);
            return {row.left, GAP_START + edge, row.left + length, m_shape.Extent() - edge};
        }
        if (control.kind == TBKIND_SEPARATOR)
            return Shifted(Turned(RectAt({}, m_shape.button), m_vertical), row.left, SEPARATOR_START);
        return RectAt({row.left, (m_shape.Extent() - Height(row)) / 2 + edge}, SizeOf(row));
    }

    bool TakesPlace(const TBControl& control) const
    {
        return (m_vertical && control.IsIn(TBGROUP_START)) || !m_shape.GivesUpPlace(control);
    }

    LONG Length(const TBControl& control) const { return Width(Turned(control.rect, m_vertical)); }

    void PlaceAlong(TBControl& control, LONG position) const
    {
        MoveTo(control, Turned(POINT{position, Turned(control.rect, m_vertical).top}, m_vertical));
    }

    LONG TotalLength(Controls controls) const
    {
        std::optional<LONG> total;
        for (const ControlPtr& control : controls)
        {
            if (TakesPlace(*control))
                total = (total ? *total + m_shape.spacing : 0) + Length(*control);
        }
        return total.value_or(0);
    }

    LONG PlaceForwards(Controls controls, LONG position) const
    {
        for (const ControlPtr& control : controls)
        {
            if (!TakesPlace(*control))
                continue;
            PlaceAlong(*control, position);
            position += Length(*control) + m_shape.spacing;
        }
        return position;
    }

    LONG PlaceEndGroup(Controls controls, LONG end) const
    {
        for (auto next = controls.rbegin(); next != controls.rend() && (*next)->IsIn(TBGROUP_END); ++next)
        {
            if (!TakesPlace(**next))
                continue;
            PlaceAlong(**next, end - Length(**next));
            end -= Length(**next) + m_shape.spacing;
        }
        return end;
    }

    const BarShape& m_shape;
    bool m_vertical;
};

std::vector<Row> FloatingRows(const ControlList& controls)
{
    std::vector<Row> rows;
    const TBControl* previous = nullptr;
    for (const ControlPtr& control : controls)
    {
        if (!control->IsSpacer())
        {
            if (!previous || previous->IsSpacer() || previous->group != control->group)
                rows.emplace_back();
            rows.back().push_back(control.get());
        }
        previous = control.get();
    }
    return rows;
}

SIZE RowSize(const Row& row, const BarShape& shape)
{
    SIZE size{-shape.spacing, 0};
    for (const TBControl* control : row)
    {
        size.cx += shape.spacing + Width(control->rect);
        size.cy = std::max(size.cy, Height(control->rect) + (control->has3dBorder ? 2 : 0));
    }
    return size;
}

void LayOutFloating(const ControlList& controls, const BarShape& shape, POINT origin)
{
    LONG y = origin.y + shape.topBorder;
    for (const Row& row : FloatingRows(controls))
    {
        const LONG height = RowSize(row, shape).cy;
        LONG x = origin.x + shape.sideBorder;
        for (TBControl* control : row)
        {
            MoveTo(*control, {x, y + (height - Height(control->rect)) / 2});
            x += Width(control->rect) + shape.spacing;
        }
        y += height + shape.topBorder;
    }
}

// The controls that a toolbox shows, cut at the separators.
std::vector<Row> ToolboxRuns(const ControlList& controls, const BarShape& shape)
{
    std::vector<Row> runs(1);
    for (const ControlPtr& control : controls)
    {
        if (control->kind == TBKIND_SEPARATOR)
            runs.emplace_back();
        else if (!control->IsSpacer() && shape.FitsButton(*control))
            runs.back().push_back(control.get());
    }
    return runs;
}

void LayOutToolbox(const ControlList& controls, const BarShape& shape, POINT origin)
{
    for (const ControlPtr& control : controls)
    {
        if (!shape.FitsButton(*control))
            MoveTo(*control, {OUT_OF_SIGHT, control->rect.top});
    }
    POINT next = origin;
    for (const Row& run : ToolboxRuns(controls, shape))
    {
        for (int placed = 0; TBControl * control : run)
        {
            MoveTo(*control, next);
            next.x += Width(control->rect) - 1;
            if (++placed % shape.columns == 0 || control == run.back())
                next = {origin.x, next.y + shape.button.cy - 1};
        }
        next.y += shape.frameBorder.cy;
    }
}
} // namespace

void LayOutControls(const ControlList& controls, const BarShape& shape, const RECT& client)
{
    if (shape.IsDocked())
    {
        DockedLayout(shape).Run(controls, client);
        return;
    }
    for (const ControlPtr& control : controls)
    {
        if (control->IsSpacer())
            control->rect = {};
    }
    const RECT caption = CaptionRect(shape, client);
    if (shape.placement == TBPLACE_TOOLBOX)
        LayOutToolbox(controls, shape, {caption.left, caption.bottom});
    else
        LayOutFloating(controls, shape, {caption.left, caption.bottom});
}

// The outermost pixel of the frame's border is the window's own, outside the client area.
RECT CaptionRect(const BarShape& shape, const RECT& client)
{
    RECT caption = Inset(client, shape.frameBorder.cx - 1, shape.frameBorder.cy - 1);
    caption.bottom = caption.top + shape.captionHeight;
    return caption;
}

RECT MenuBoxRect(const BarShape& shape, const RECT& client)
{
    return RectAt(TopLeft(CaptionRect(shape, client)), {shape.captionHeight, shape.captionHeight});
}

SIZE FloatingSize(const ControlList& controls, const BarShape& shape)
{
    const std::vector<Row> rows = FloatingRows(controls);
    LONG widest = rows.empty() ? shape.button.cx : 0;
    LONG height = shape.captionHeight + shape.topBorder + shape.button.cy;
    for (const Row& row : rows)
    {
        const SIZE size = RowSize(row, shape);
        widest = std::max(widest, size.cx);
        if (&row != &rows.back())
            height += size.cy + shape.topBorder;
    }
    return {2 * shape.frameBorder.cx + 2 * shape.sideBorder + widest, 2 * shape.frameBorder.cy + height};
}

SIZE ToolboxSize(const ControlList& controls, const BarShape& shape, int columns)
{
    const std::vector<Row> runs = ToolboxRuns(controls, shape);
    int rows = 0;
    for (const Row& run : runs)
        rows += (static_cast<int>(run.size()) + columns - 1) / columns;
    const LONG separators = (static_cast<int>(runs.size()) - 1) * shape.frameBorder.cy;
    return {2 * shape.frameBorder.cx + columns * (shape.button.cx - 1) + 1,
            2 * shape.frameBorder.cy + shape.captionHeight + std::max(rows, 1) * (shape.button.cy - 1) + 1 +
                separators};
}

int ColumnsForWidth(const BarShape& shape, int width)
{
    return std::max(1L, (width - 2 * shape.frameBorder.cx - 1) / std::max(1L, shape.button.cx - 1));
}

int ColumnsForHeight(const ControlList& controls, const BarShape& shape, int height)
{
    int columns = 1;
    for (const Row& run : ToolboxRuns(controls, shape))
        columns = std::max(columns, static_cast<int>(run.size()));
    while (columns > 1 && ToolboxSize(controls, shape, columns - 1).cy <= height)
        --columns;
    return columns;
}
} // namespace bars
