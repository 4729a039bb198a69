#include "core/records/free_chain_index.h"

namespace core
{

void FreeChainIndex::AddBlock(LONG first, LONG end)
{
    m_stretchOf.resize(end);
    Stretch& stretch = m_stretches.emplace_front();
    for (LONG index = first; index < end; ++index)
        Enter(stretch, index);
}

LONG FreeChainIndex::Add(LONG index)
{
    for (Stretch& stretch : m_stretches)
    {
        if (const LONG next = stretch.records.After(index))
        {
            Enter(stretch, index);
            return next;
        }
    }
    Enter(m_stretches.empty() ? m_stretches.emplace_back() : m_stretches.back(), index);
    return 0;
}

void FreeChainIndex::Remove(LONG index)
{
    Stretch* const stretch = std::exchange(m_stretchOf[index], nullptr);
    stretch->records.Erase(index);
    if (Contains(index + 1))
        stretch->runStarts.Erase(index);
    if (Contains(index - 1))
        m_stretchOf[index - 1]->runStarts.Erase(index - 1);
    if (stretch->records.IsEmpty())
        m_stretches.remove_if([stretch](const Stretch& each) { return &each == stretch; });
}

bool FreeChainIndex::Contains(LONG index) const
{
    return static_cast<size_t>(index) < m_stretchOf.size() && m_stretchOf[index] != nullptr;
}

LONG FreeChainIndex::FindRun(LONG length)
{
    for (Stretch& stretch : m_stretches)
    {
        for (LONG start = stretch.runStarts.After(0); start != 0; start = stretch.runStarts.After(start))
        {
            LONG found = 2;
            while (found < length && Contains(start + found))
                ++found;
            if (found == length)
                return start;
        }
    }
    return 0;
}

void FreeChainIndex::Enter(Stretch& stretch, LONG index)
{
    m_stretchOf[index] = &stretch;
    stretch.records.Insert(index);
    if (Contains(index + 1))
        stretch.runStarts.Insert(index);
    if (Contains(index - 1))
        m_stretchOf[index - 1]->runStarts.Insert(index - 1);
}

} // namespace core
