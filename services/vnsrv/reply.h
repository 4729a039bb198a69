// Reading the server's reply to a query into a transmission, or into the object that was given to it.
#pragma once

#include <optional>

#include "services/vnsrv/library.h"
#include "standins/vnwire/vnwire.h"

namespace vdm
{

// Executes the query and reads the reply. False when the server did not carry it out.
bool ReadReply(DMRec* transmission, NL_HANDLE query);

// Fills the cursors of the transmission's given list from a query that has results, and tells each how it went.
void FillCursors(DMRec* transmission, NL_HANDLE query);

// A failure that the caller makes known in its own way.
constexpr DMERR_LOCATION UNREPORTED = 0;

// Markers are texts that begin with this byte. They divide a reply, and are no values.
constexpr char MARKER = 27;

inline bool IsTextType(int type)
{
    return type == NLTYPE_ID || type == NLTYPE_TEXT;
}

// Turns the items in the current row of a result into data values, for one transmission.
class ItemReader
{
public:
    explicit ItemReader(const DMRec* transmission);

    // The value of an item that is no text; nothing for a type that stores nothing.
    static std::optional<DM_DATA> Number(NL_HANDLE result, int column, int type);

    // Valid until the next call; null on failure. A missing buffer is reported, and a text that cannot be read is
    // reported at `unread` unless that is UNREPORTED.
    char* Text(NL_HANDLE result, int column, int type, DMERR_LOCATION noBuffer, DMERR_LOCATION unread);

    // A text line, or a script for several lines, as a child of `list`; null, with a report, on failure.
    dm::OwnedRecord TextObject(char* text, const DMRec* list, DMERR_LOCATION noLine, DMERR_LOCATION noScript) const;

    // Converts a text from the server's code page in place.
    void Translate(char* text) const;

    DM_HANDLE Heap() const { return m_heap; }

private:
    DM_HANDLE m_heap;
    bool m_translate;
    dm::OwnedBlock m_block;
    char* m_buffer = nullptr;
    size_t m_size = 0;
};

} // namespace vdm
