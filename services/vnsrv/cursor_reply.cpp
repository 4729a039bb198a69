// Lays a reply out over the rows of the grid library's cursors.
#include <cstring>
#include <span>

#include "services/vnsrv/cursor_layout.h"
#include "services/vnsrv/reply.h"
#include "services/vnsrv/transmission.h"
#include "standins/vnvalue/vnvalue.h"

using namespace vdm;

namespace
{

constexpr char HEADER_MARKER = 1;
constexpr char END_MARKER = 2;
constexpr size_t LABEL_LINE_LENGTH = 100;
constexpr size_t LABEL_LENGTH = 301;

bool IsMarker(const char* text, char kind)
{
    return text[0] == MARKER && text[1] == kind;
}

// The cursors of one list take their parts of the reply in turn.
struct SharedReply
{
    NL_HANDLE query;
    ItemReader items;
    bool severalCursors;
    int resultNumber = 1;
};

// The data lists of a cursor with their values, which stay locked while they are written.
class LockedRows : Pinned
{
public:
    ~LockedRows()
    {
        for (LONG row = 0; row < m_count; ++row)
            Heap_Unlock(m_lists[row]->dataBlock);
    }

    // False, with a report, when there is no memory.
    bool Allocate(LONG count, DM_HANDLE heap)
    {
        m_lists = reinterpret_cast<DMRec**>(KeptBuffer(*m_listBlock.Put(), count * sizeof(DMRec*), heap, 10334));
        if (m_lists)
            m_values =
                reinterpret_cast<DM_DATA**>(KeptBuffer(*m_valueBlock.Put(), count * sizeof(DM_DATA*), heap, 10335));
        return m_values != nullptr;
    }

    // False when there is no row, or when one is shorter than the first.
    bool Lock(const DMRec* layoutList)
    {
        for (; m_count < BDM_HandleListGetCount(layoutList); ++m_count)
        {
            DMRec* const list = BDM_IsDataList(dm::HandleOf(BDM_HandleListGetNth(layoutList, m_count)));
            if (list && m_count == 0)
                m_width = BDM_DataListGetCount(list);
            if (!list || BDM_DataListGetCount(list) < m_width)
                return false;
            m_lists[m_count] = list;
            m_values[m_count] = static_cast<DM_DATA*>(Heap_Lock(list->dataBlock));
        }
        return m_count > 0;
    }

    LONG Count() const { return m_count; }
    LONG Width() const { return m_width; }
    const DMRec* List(LONG row) const { return m_lists[row]; }

    void Store(LONG row, LONG column, DM_DATA value) const
    {
        DM_DATA& slot = m_values[row][column];
        if (DM_PDataGetDataClass(&slot) == DM_DATACLASS_OBJECT)
            BDM_ObjDestroy(BDM_IsObj(DM_PDataToHandle(&slot)));
        slot = value;
    }

private:
    dm::OwnedBlock m_listBlock;
    dm::OwnedBlock m_valueBlock;
    DMRec** m_lists = nullptr;
    DM_DATA** m_values = nullptr;
    LONG m_count = 0;
    LONG m_width = 0;
};

class CursorFiller
{
public:
    CursorFiller(SharedReply& reply, const VDM_CURSOR_HEAD& cursor, const LockedRows& rows)
        : m_reply(reply), m_cursor(cursor), m_rows(rows), m_layout(rows.Count(), rows.Width())
    {
    }

    // Whether the cursor's part of the reply was read to its end.
    bool Fill()
    {
        for (; (m_result = NL_QueryGetResult(m_reply.query, m_reply.resultNumber)) != 0; ++m_reply.resultNumber)
        {
            if (m_cursor.topLabels || m_cursor.sideLabels)
                m_labelLines = NL_ResultGetNameCount(m_result);
            if (m_labelLines < 0)
                return false;
            do
            {
                const dm::ErrorCounter errors;
                const Step step = WalkRow();
                if (step == Step::End)
                    ++m_reply.resultNumber;
                if (step != Step::Next || errors.Added() != 0)
                    return step == Step::End && errors.Added() == 0;
            } while (NL_ResultSeekB(m_result, 0) == 0);
        }
        return true;
    }

private:
    enum class Step
    {
        Next,
        End,
        Stop,
    };

    Step WalkRow()
    {
        if (!m_layout.BeginRow())
            return m_reply.severalCursors && AtEndMarker() ? Step::End : Step::Stop;

        const int columns = NL_ResultGetColumnCount(m_result);
        for (int column = 1; column <= columns; ++column)
        {
            if (m_layout.Column() < 0 || m_layout.Column() >= m_layout.Columns())
                return Step::Stop;
            if (m_layout.InPage())
                StoreLabels();
            if (const Step step = TakeItem(column); step != Step::Next)
                return step;
            m_layout.AfterItem();
        }
        return columns < 1 ? Step::Stop : Step::Next;
    }

    bool AtEndMarker()
    {
        if (NL_ResultGetColumnType(m_result, 1) != NLTYPE_TEXT)
            return false;
        const char* const text = m_reply.items.Text(m_result, 1, NLTYPE_TEXT, 10336, UNREPORTED);
        return text && IsMarker(text, END_MARKER);
    }

    Step TakeItem(int column)
    {
        const int type = NL_ResultGetColumnType(m_result, column);
        if (!IsTextType(type))
        {
            const std::optional<DM_DATA> value = ItemReader::Number(m_result, column, type);
            if (value && m_layout.InPage())
                Store(*value);
            return Step::Next;
        }

        char* const text = m_reply.items.Text(m_result, column, type, 10337, UNREPORTED);
        if (!text)
            return Step::Stop;
        if (IsMarker(text, HEADER_MARKER))
            return BeginPage() ? Step::Next : Step::Stop;
        if (IsMarker(text, END_MARKER))
            return Step::End;
        if (m_layout.InPage())
        {
            dm::OwnedRecord object = m_reply.items.TextObject(text, m_rows.List(m_layout.Row()), 10338, 10339);
            if (!object)
                return Step::Stop;
            Store(DM_DataFromHandle(object.release()->self));
        }
        return Step::Next;
    }

    void Store(DM_DATA value)
    {
        m_rows.Store(m_layout.Row(), m_layout.Column(), value);
        m_layout.AfterValue();
    }

    bool BeginPage()
    {
        const DMRec* const records = m_cursor.layoutRecords;
        VDM_LAYOUT_REC layout{};
        if (!records || m_headers >= BDM_RecordListGetCount(records) || BDM_RecordListGetWidth(records) > sizeof layout)
            return false;
        BDM_RecordListGetNth(records, m_headers, &layout);

        m_topLines = layout.topLabelLines;
        m_sideLines = layout.sideLabelLines;
        if (m_headers++ == 0)
        {
            if (m_cursor.topLabels)
                m_layout.ReserveLabelRow();
            if (m_cursor.sideLabels)
                m_layout.ReserveLabelColumn();
            m_cornerDue = m_cursor.topLabels && m_cursor.sideLabels;
        }
        return m_layout.BeginPage(layout);
    }

    // The output lines of a row name its members: first those across, then those down, then those of the page.
    void StoreLabels()
    {
        if (m_cursor.topLabels && m_layout.Row() == 0)
        {
            if (std::exchange(m_cornerDue, false))
                StoreLabel(m_layout.Rows(), m_layout.Columns(), m_topLines, m_labelLines);
            StoreEdgeLabel(m_layout.Rows(), m_layout.Column(), m_cursor.sideLabels ? -m_sideLines : -1);
        }
        if (m_cursor.sideLabels && m_layout.Column() == 0)
            StoreEdgeLabel(m_layout.Row(), m_layout.Columns(), m_sideLines);
    }

    // That many lines after the top lines, or for a negative count the top lines themselves. So a negative count of
    // side lines exchanges the two labels, and with none both are empty.
    void StoreEdgeLabel(LONG row, LONG column, int linesAfterTop)
    {
        if (linesAfterTop < 0)
            StoreLabel(row, column, 1, m_topLines);
        else
            StoreLabel(row, column, m_topLines + 1, m_topLines + linesAfterTop);
    }

    void StoreLabel(LONG row, LONG column, int firstLine, int lastLine)
    {
        std::optional<std::string> text = ReadLabel(firstLine, lastLine);
        if (!text)
            return;
        m_reply.items.Translate(text->data());
        if (const DMRec* const label =
                BDM_ScriptCreate(text->c_str(), 0, m_reply.items.Heap(), m_rows.List(row)->self, 0, 0))
            m_rows.Store(row, column, DM_DataFromHandle(label->self));
        else
            report.Internal(DMOP_SCRIPT_CREATE, 10350);
    }

    // The outermost dimension comes last among the lines and first in the label.
    std::optional<std::string> ReadLabel(int firstLine, int lastLine) const
    {
        if (NL_GetOutputLineCount(m_result) == 0 || lastLine > m_labelLines)
            return std::nullopt;
        std::string label;
        for (int number = lastLine; number >= firstLine; --number)
        {
            char line[LABEL_LINE_LENGTH + 1] = "";
            if (const int status = NL_GetOutputLine(m_result, number, line, sizeof line);
                status != NL_OK && status != NL_TOO_SMALL)
                return std::nullopt;
            label.append(line).append(number > firstLine ? "\n" : "");
        }
        return label.substr(0, LABEL_LENGTH);
    }

    SharedReply& m_reply;
    const VDM_CURSOR_HEAD m_cursor;
    const LockedRows& m_rows;
    CursorLayout m_layout;
    NL_HANDLE m_result = 0;
    LONG m_headers = 0;
    int m_labelLines = 0;
    int m_topLines = 0;
    int m_sideLines = 0;
    bool m_cornerDue = false;
};

bool RowEndsPart(SharedReply& reply, NL_HANDLE result)
{
    for (int column = 1; column <= NL_ResultGetColumnCount(result); ++column)
    {
        const int type = NL_ResultGetColumnType(result, column);
        const char* const text = IsTextType(type) ? reply.items.Text(result, column, type, 10337, UNREPORTED) : nullptr;
        if (text && IsMarker(text, END_MARKER))
            return true;
    }
    return false;
}

void SkipPart(SharedReply& reply)
{
    while (const NL_HANDLE result = NL_QueryGetResult(reply.query, reply.resultNumber))
    {
        ++reply.resultNumber;
        do
        {
            if (RowEndsPart(reply, result))
                return;
        } while (NL_ResultSeekB(result, 0) == 0);
    }
}

// False when there is no memory to go on with any cursor.
bool FillCursor(SharedReply& reply, const DMRec* cursor)
{
    bool allocated = false;
    bool complete = false;
    {
        const DMRec* const layoutList = BDM_IsHandleList(cursor->self + 1);
        LockedRows rows;
        allocated = rows.Allocate(layoutList ? BDM_HandleListGetCount(layoutList) : 0, reply.items.Heap());
        complete = allocated && layoutList && rows.Lock(layoutList) &&
                   CursorFiller(reply, *dm::DataOf<VDM_CURSOR_HEAD>(cursor), rows).Fill();
    }
    BDM_CurFilled(cursor->self, complete ? VDMFILLED_COMPLETE : VDMFILLED_STOPPED);
    return allocated;
}

bool IsWaitingIn(const DMRec* entry, const DMRec* cursors)
{
    return entry && entry->Class() == DMCLASS_CURSOR && entry->dataBlock != 0 &&
           dm::DataOf<VDM_CURSOR_HEAD>(entry)->cursorList == cursors;
}

} // namespace

void vdm::FillCursors(DMRec* transmission, NL_HANDLE query)
{
    const DMRec* const cursors = TransmissionData(transmission).given;
    SharedReply reply{query, ItemReader(transmission), BDM_HandleListGetCount(cursors) > 1};
    for (LONG index = 0; index < BDM_HandleListGetCount(cursors); ++index)
    {
        const DMRec* const entry = BDM_HandleListGetNth(cursors, index);
        if (!IsWaitingIn(entry, cursors))
            SkipPart(reply);
        else if (!FillCursor(reply, entry))
            return;

        if (reply.severalCursors)
        {
            const dm::TaskWait waiting(transmission->Task());
            MSG message;
            PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
    }
}
