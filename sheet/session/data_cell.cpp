/*
 * Packs counted texts into shared blocks and compares Excel values by type. A text is written
 * behind the last one in the newest block; when it does not fit, a new block is added and the old
 * ones stay where they are, so pointers handed out hold until the store is cleared or destroyed.
 * The comparisons go by XlTypeOf and treat an empty value and the NA text as the same.
 */
#include "sheet/session/data_cell.h"

#include <algorithm>
#include <cstring>

namespace
{

// Room for a few thousand typical texts per block.
constexpr size_t BLOCK_SIZE = 64 * 1024;
constexpr size_t LONGEST_COUNTED = xlMaxTextLength + 2; // length byte, text, zero

bool IsNumberLike(const XLOPER& value)
{
    const WORD type = XlTypeOf(value);
    return type == xltypeNum || type == xltypeBool || type == xltypeInt;
}

} // namespace

char* CountedTextStore::Add(std::string_view text)
{
    text = text.substr(0, xlMaxTextLength);
    const size_t needed = text.size() + 2;
    // With 65530 bytes used, a text of 8 characters needs 10 and would end at 65540, past 65536,
    // so it starts a new block; the 6 bytes left stay unused.
    if (m_blocks.empty() || m_used + needed > BLOCK_SIZE)
    {
        static_assert(BLOCK_SIZE >= LONGEST_COUNTED);
        std::unique_ptr<char[]> block(new (std::nothrow) char[BLOCK_SIZE]);
        if (!block)
            return nullptr;
        m_blocks.push_back(std::move(block));
        m_used = 0;
    }
    char* const counted = m_blocks.back().get() + m_used;
    counted[0] = static_cast<char>(text.size());
    std::memcpy(counted + 1, text.data(), text.size());
    counted[text.size() + 1] = '\0';
    m_used += needed;
    return counted;
}

void CountedTextStore::Clear()
{
    m_blocks.clear();
    m_used = 0;
}

int ValueKindOf(const XLOPER& value)
{
    if (IsNumberLike(value))
        return VALUEKIND_LONG;
    return XlTypeOf(value) == xltypeStr ? VALUEKIND_TEXT : VALUEKIND_NONE;
}

bool IsNaValue(const XLOPER& value, std::string_view naText)
{
    const WORD type = XlTypeOf(value);
    return type == xltypeNil || (type == xltypeStr && TextOf(value) == naText);
}

bool ValuesDiffer(const XLOPER& a, const XLOPER& b, std::string_view naText)
{
    const WORD type = XlTypeOf(a);
    // A number against the NA text differs; a number against a boolean does not, as neither is NA.
    if (type != XlTypeOf(b))
        return IsNaValue(a, naText) != IsNaValue(b, naText);
    switch (type)
    {
    case xltypeNum:
        return a.val.num != b.val.num;
    case xltypeStr:
        return TextOf(a) != TextOf(b);
    case xltypeBool:
        return a.val.xbool != b.val.xbool;
    case xltypeInt:
        return a.val.w != b.val.w;
    default:
        return false;
    }
}
