#include "services/vnsrv/cursor_layout.h"

namespace vdm
{

namespace
{

// The grid library leaves the high words of these fields as it finds them.
short LowWord(LONG field)
{
    return static_cast<short>(field);
}

} // namespace

bool CursorLayout::BeginPage(const VDM_LAYOUT_REC& layout)
{
    m_pageDone = false;
    m_inPage = true;
    m_width = LowWord(layout.width);
    m_height = LowWord(layout.height);
    m_pageCount = layout.pageCount;

    const short across = LowWord(layout.acrossGroup);
    const short down = LowWord(layout.downGroup);
    if (across >= 0 && down >= 0)
    {
        m_interleave = Interleave::None;
        return across == 1 && down == 1;
    }
    m_interleave = across < 0 ? Interleave::Across : Interleave::Down;
    m_group = across < 0 ? -across : -down;
    m_leftInGroup = m_group;
    m_otherPages = (m_pageCount - 1) * m_group;
    return true;
}

bool CursorLayout::BeginRow()
{
    if (m_column < m_left + m_width || m_column == 0 || m_pageDone)
        return true;

    m_column = m_left + m_pageOffset;
    ++m_row;
    if (m_interleave == Interleave::Down && --m_leftInGroup == 0)
    {
        m_leftInGroup = m_group;
        m_row += m_otherPages;
    }
    if (m_row >= m_top + m_height)
        EndPage();
    return m_row == 0 || (m_row > 0 && m_row < m_rows);
}

void CursorLayout::EndPage()
{
    m_inPage = false;
    m_pageDone = true;
    if (++m_page == m_pageCount)
    {
        m_page = 0;
        m_left += m_width;
        if (m_left == m_columns)
        {
            m_left = 0;
            m_top += m_height;
        }
    }
    m_pageOffset = m_interleave == Interleave::Across ? m_group * m_page : 0;
    m_column = m_left + m_pageOffset;
    m_row = m_top + (m_interleave == Interleave::Down ? m_group * m_page : 0);
    m_width = 0;
    m_height = 0;
}

void CursorLayout::AfterValue()
{
    if (m_interleave == Interleave::Across)
        --m_leftInGroup;
    ++m_column;
}

void CursorLayout::AfterItem()
{
    if (m_inPage && m_interleave == Interleave::Across && m_leftInGroup == 0 && m_column > 0)
    {
        m_column += m_otherPages;
        m_leftInGroup = m_group;
    }
}

} // namespace vdm
