// An ordered set of record indexes, kept as a sparse bitmap. Index 0 is never a member and stands for "none".
#pragma once

#include <windows.h>

#include <bit>
#include <cstdint>
#include <map>

#include "support/scope.h"

namespace core
{

class IndexSet : Pinned
{
public:
    bool IsEmpty() const { return m_words.empty(); }

    void Insert(LONG index)
    {
        if (!Seek(index))
            m_recent = m_words.emplace(WordOf(index), 0).first;
        m_recent->second |= BitOf(index);
    }

    void Erase(LONG index)
    {
        if (!Seek(index))
            return;
        m_recent->second &= ~BitOf(index);
        if (m_recent->second == 0)
            m_recent = m_words.erase(m_recent);
    }

    // The smallest member above `index`.
    LONG After(LONG index)
    {
        if (Seek(index))
        {
            if (const uint64_t above = m_recent->second & ~(BitOf(index) | (BitOf(index) - 1)))
                return Lowest(m_recent->first, above);
        }
        const auto next = m_words.upper_bound(WordOf(index));
        return next != m_words.end() ? Lowest(next->first, next->second) : 0;
    }

private:
    static constexpr LONG WORD_BITS = 64;
    using Words = std::map<LONG, uint64_t>;

    static LONG WordOf(LONG index) { return index / WORD_BITS; }
    static uint64_t BitOf(LONG index) { return uint64_t{1} << index % WORD_BITS; }
    static LONG Lowest(LONG word, uint64_t bits) { return word * WORD_BITS + std::countr_zero(bits); }

    // Records come and go next to each other, so the word used last is usually the one wanted.
    bool Seek(LONG index)
    {
        if (m_recent == m_words.end() || m_recent->first != WordOf(index))
            m_recent = m_words.find(WordOf(index));
        return m_recent != m_words.end();
    }

    Words m_words; // none is zero
    Words::iterator m_recent = m_words.end();
};

} // namespace core
