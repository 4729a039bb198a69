// Where the next item of a cursor reply goes. The reply comes block by block, and within a block page by page; the
// pages of a block are interleaved across or down. Blocks follow one another to the right, then below.
#pragma once

#include "include/vnsrv_unchecked.h"

namespace vdm
{

class CursorLayout
{
public:
    CursorLayout(LONG rows, LONG columns) : m_rows(rows), m_columns(columns) {}

    LONG Row() const { return m_row; }
    LONG Column() const { return m_column; }

    // Without the reserved ones, so also the indexes of the label row and the label column.
    LONG Rows() const { return m_rows; }
    LONG Columns() const { return m_columns; }

    void ReserveLabelRow() { --m_rows; }
    void ReserveLabelColumn() { --m_columns; }

    // Values are stored only between a page's header and its last row.
    bool InPage() const { return m_inPage; }

    // False for groups that describe no interleaving.
    bool BeginPage(const VDM_LAYOUT_REC& layout);

    // Before each row of the reply: moves on when the last one filled a row of the page. False when no row is left.
    bool BeginRow();

    void AfterValue();

    // After every item, stored or not: steps over the groups of the other pages.
    void AfterItem();

private:
    enum class Interleave
    {
        None,
        Across,
        Down,
    };

    void EndPage();

    LONG m_rows;
    LONG m_columns;
    LONG m_row = 0;
    LONG m_column = 0;

    LONG m_left = 0;
    LONG m_top = 0;
    LONG m_width = 0;
    LONG m_height = 0;
    LONG m_page = 0;
    LONG m_pageCount = 0;
    LONG m_pageOffset = 0;
    bool m_inPage = false;
    bool m_pageDone = false;

    Interleave m_interleave = Interleave::None;
    LONG m_group = 1;
    LONG m_leftInGroup = 1;
    LONG m_otherPages = 0; // the rows or columns between two groups of this page
};

} // namespace vdm
