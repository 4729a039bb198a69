/*
 * Keeps the text widths of a list box's items so that its horizontal scroll range follows the
 * widest one. The widths lie in descending order in a movable memory block attached to the window
 * as a property, so the first is the widest. CreateWidthTable must come before the first
 * AddItemWidth, and DestroyWidthTable frees the block, which Windows doesn't do with the window.
 */
#include "sheet/wizard/list_widths.h"

#include <algorithm>
#include <functional>

#include "support/handles.h"

namespace
{
constexpr size_t HEADER_WORDS = 2;

// The table while its block is locked: count, capacity, then the widths.
class LockedTable : Pinned
{
public:
    explicit LockedTable(HWND list) : m_block(static_cast<HLOCAL>(GetPropA(list, WIDTH_TABLE_PROPERTY)))
    {
        if (m_block)
            m_words = static_cast<WORD*>(LocalLock(m_block));
    }
    ~LockedTable() { Unlock(); }

    explicit operator bool() const { return m_words != nullptr; }
    WORD& Count() { return m_words[0]; }
    WORD& Capacity() { return m_words[1]; }
    WORD* Widths() { return m_words + HEADER_WORDS; }
    std::span<WORD> Used() { return {Widths(), Count()}; }

    // Room for `capacity` widths; the block may move.
    bool Resize(WORD capacity, HWND list)
    {
        // The block is unlocked so that it can move. If it can't be resized, the old block stays
        // valid and is locked again below, with its contents and capacity unchanged.
        Unlock();
        HLOCAL moved = LocalReAlloc(m_block, (HEADER_WORDS + capacity) * sizeof(WORD), LMEM_MOVEABLE);
        if (moved)
        {
            m_block = moved;
            SetPropA(list, WIDTH_TABLE_PROPERTY, moved);
        }
        m_words = static_cast<WORD*>(LocalLock(m_block));
        if (!moved || !m_words)
            return false;
        Capacity() = capacity;
        return true;
    }

private:
    void Unlock()
    {
        if (m_words)
            LocalUnlock(m_block);
        m_words = nullptr;
    }

    HLOCAL m_block;
    WORD* m_words = nullptr;
};

WORD MeasureText(HWND list, const std::string& text)
{
    const ClientDC context(list);
    if (!context.Get())
        return 0;
    // A null answer means the control draws with the system font, so the text is measured with
    // that.
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0));
    const SelectedObject selected(context.Get(), font ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    TEXTMETRICA metrics{};
    if (!GetTextExtentPoint32A(context.Get(), text.c_str(), static_cast<int>(text.size()), &extent) ||
        !GetTextMetricsA(context.Get(), &metrics))
        return 0;
    // One average character is added as a margin. The upper limit keeps a real width from being
    // mistaken for WIDTH_FAILED.
    return static_cast<WORD>(std::clamp<LONG>(extent.cx + metrics.tmAveCharWidth, 0, WIDTH_FAILED - 1));
}

std::string ItemText(HWND list, int index)
{
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return {};
    // The reported length leaves out the terminator that LB_GETTEXT writes, hence one more; the
    // text is then cut to the length really copied, or to nothing on an error.
    std::string text(length + 1, '\0');
    text.resize(std::max<LRESULT>(SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data())), 0));
    return text;
}
} // namespace

// Gives the first place whose width is not greater. In 90, 70, 70, 40 a width of 70 gives 1, 50
// gives 3 and 30 gives 4, the end.
size_t WidthPlace(std::span<const WORD> descending, WORD width)
{
    return std::lower_bound(descending.begin(), descending.end(), width, std::greater<>()) - descending.begin();
}

BOOL CreateWidthTable(HWND list)
{
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, WIDTH_TABLE_FIRST_SIZE);
    if (!block)
        return FALSE;
    if (auto* words = static_cast<WORD*>(LocalLock(block)))
    {
        words[1] = WIDTH_TABLE_GROWTH;
        LocalUnlock(block);
    }
    // Until the property is set nothing else knows the block, so it is freed here on failure.
    if (!SetPropA(list, WIDTH_TABLE_PROPERTY, block))
    {
        LocalFree(block);
        return FALSE;
    }
    return TRUE;
}

void DestroyWidthTable(HWND list)
{
    if (HANDLE block = RemovePropA(list, WIDTH_TABLE_PROPERTY))
        LocalFree(static_cast<HLOCAL>(block));
}

void ResetWidthTable(HWND list)
{
    DestroyWidthTable(list);
    CreateWidthTable(list);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, 0, 0);
    SendMessageA(list, LB_DELETESTRING, 0, 0);
}

WORD AddItemWidth(HWND list, const std::string& text)
{
    const WORD width = MeasureText(list, text);
    LockedTable table(list);
    if (!table)
        return WIDTH_FAILED;
    if (table.Count() >= table.Capacity() && !table.Resize(table.Capacity() + WIDTH_TABLE_GROWTH, list))
        return WIDTH_FAILED;
    const size_t place = WidthPlace(table.Used(), width);
    // Moves the tail up by one, starting from its end because source and target overlap.
    std::copy_backward(table.Widths() + place, table.Widths() + table.Count(), table.Widths() + table.Count() + 1);
    table.Widths()[place] = width;
    ++table.Count();
    // The scroll range changes only when the new text is at least as wide as all others; otherwise
    // the result is 0.
    if (place != 0)
        return 0;
    SendMessageA(list, LB_SETHORIZONTALEXTENT, width, 0);
    return width;
}

// Must run before the item is deleted from the list box, because the width is found by measuring
// its text again. A changed font can give a width that isn't in the table, and the result is then
// WIDTH_FAILED.
WORD RemoveItemWidth(HWND list, int index)
{
    const WORD width = MeasureText(list, ItemText(list, index));
    LockedTable table(list);
    if (!table || table.Count() == 0)
        return WIDTH_FAILED;
    const std::span<WORD> used = table.Used();
    const size_t place = WidthPlace(used, width);
    if (place >= used.size() || used[place] != width)
        return WIDTH_FAILED;
    std::copy(used.begin() + place + 1, used.end(), used.begin() + place);
    --table.Count();
    // Shrinks by one step once a whole step is free, but not below the first step. A failed shrink
    // does no harm to the widths, so its result is not needed.
    if (table.Capacity() > WIDTH_TABLE_GROWTH && table.Capacity() - table.Count() >= WIDTH_TABLE_GROWTH)
        table.Resize(table.Capacity() - WIDTH_TABLE_GROWTH, list);
    if (place != 0)
        return 0;
    const WORD widest = table.Count() > 0 ? table.Widths()[0] : 0;
    // Scrolls back to the left edge before the range narrows. With equal widths such as 90, 90,
    // 40, removing one 90 leaves the range at 90.
    SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, widest, 0);
    return widest;
}
