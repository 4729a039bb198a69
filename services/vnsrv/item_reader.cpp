/*
 * Turns the columns of a network result into data manager values. Number handles the numeric types
 * and says when a type is not one of them; Text reads a column into a buffer that the reader keeps
 * between calls, and TextObject makes a text line or a script of such a text after translating its
 * code page. The heap and the translate flag are taken from the transmission once, at
 * construction.
 */
#include <algorithm>
#include <cstring>

#include "services/vnsrv/reply.h"
#include "services/vnsrv/transmission.h"
#include "standins/vnvalue/vnvalue.h"

namespace vdm
{

ItemReader::ItemReader(const DMRec* transmission)
    : m_heap(transmission->heap), m_translate(TransmissionData(transmission).translate)
{
}

std::optional<DM_DATA> ItemReader::Number(NL_HANDLE result, int column, int type)
{
    switch (type)
    {
    case NLTYPE_SHORT:
        return DM_DataFromLong(NL_ResultGetShort(result, column));
    case NLTYPE_INT4:
        return DM_DataFromLong(NL_ResultGetInt4(result, column));
    case NLTYPE_FLOAT:
        return DM_DATA::FromDouble(NL_ResultGetFloat(result, column));
    case NLTYPE_DOUBLE:
        return DM_DATA::FromDouble(NL_ResultGetDouble(result, column));
    // These types carry no number and yield the fill value. An empty optional is different: it
    // says that the type is not handled here at all.
    case NLTYPE_LONG:
    case NLTYPE_FILL:
    case NLTYPE_INVALID:
        return DM_DataFromNan(DM_NAN_FILL);
    default:
        return std::nullopt;
    }
}

char* ItemReader::Text(NL_HANDLE result, int column, int type, DMERR_LOCATION noBuffer, DMERR_LOCATION unread)
{
    // A negative length counts as 0, and one byte is added for the terminator: -1 gives 1, and 10
    // gives 11.
    const size_t size = std::max<LONG>(NL_ResultGetValueLength(result, column), 0) + size_t{1};
    if (size > m_size)
    {
        // The buffer only grows, and the next call overwrites it, so a returned text must be used
        // before then. After a failed allocation the size is 0, which makes the next call try
        // again.
        m_buffer = KeptBuffer(*m_block.Put(), size, m_heap, noBuffer);
        m_size = m_buffer ? size : 0;
        if (!m_buffer)
            return nullptr;
    }
    const auto read = type == NLTYPE_ID ? NL_ResultGetId : NL_ResultGetText;
    if (read(result, column, m_buffer, size) == 0)
        return m_buffer;
    // The caller can ask for silence with UNREPORTED; the result is null either way.
    if (unread != UNREPORTED)
        Serious(MSG_NETWORK_FAILED, unread);
    return nullptr;
}

dm::OwnedRecord ItemReader::TextObject(char* text, const DMRec* list, DMERR_LOCATION noLine,
                                       DMERR_LOCATION noScript) const
{
    Translate(text);
    // One line break anywhere makes the text a script; without any it becomes a single text line.
    const bool isScript = std::strchr(text, '\n') != nullptr;
    const dm::ErrorCounter errors;
    dm::OwnedRecord object((isScript ? BDM_ScriptCreate : BDM_TextLineCreate)(text, 0, m_heap, list->self, 0, 0));
    // A text that had to be cut is no value either.
    if (object && errors.Added() == 0)
        return object;
    report.Internal(isScript ? DMOP_SCRIPT_CREATE : DMOP_TEXT_LINE_CREATE, isScript ? noScript : noLine);
    return nullptr;
}

void ItemReader::Translate(char* text) const
{
    // The two code pages agree below 128, and most texts hold nothing else.
    if (m_translate && std::ranges::any_of(std::string_view(text), [](unsigned char byte) { return byte >= 128; }))
        OemToCharA(text, text);
}

} // namespace vdm
