// The library's own talk with the server: filling in a command, sending it, and reading the values that came back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/vnsrv/library.h"
#include "services/vnsrv/string_ids.h"
#include "support/server_text.h"

namespace vdm
{

// A string of the library's table, as it stands.
std::string Keyword(UINT id);

// A template of the table with its marks filled in turn. What stands between apostrophes must be escaped beforehand.
std::string Command(UINT id, std::initializer_list<std::string_view> arguments);

// The characters of a text line, or the name with which a model object's data block begins. Empty for null.
const char* CharactersOf(const DMRec* record);

// They point into the text.
std::vector<std::string_view> LinesOf(const DMRec* text);

// A public script; null, with a report, on failure. An empty text gives a script without lines.
dm::OwnedRecord MakeScript(const std::string& text, DM_HANDLE heap, DMERR_LOCATION location,
                           DM_OPERATION reportedAs = DMOP_SCRIPT_CREATE);

// False, with a report, on failure. Position -1 appends.
bool InsertLine(DMRec* script, LONG position, const std::string& line, DMERR_LOCATION location);
bool InsertText(DMRec* script, LONG position, const DMRec* text, DMERR_LOCATION location);

// A private transmission, kept for as long as its reply is read. A reply without a data list has no values.
class Reply
{
public:
    // Sends the script; a failure is reported at `location`. A null script has been reported already.
    Reply(DMRec* database, dm::OwnedRecord script, DMERR_LOCATION location);

    explicit operator bool() const { return m_transmission != nullptr; }

    LONG Count() const;
    LONG Number(LONG index) const; // 0 when there is no such value
    DMRec* Text(LONG index) const; // null when there is no such value, or when it is no text
    DMRec* Log() const;

    // A public copy of a value's text, or of its first lines; null, with a report, on failure.
    dm::OwnedRecord CopyText(LONG index, DM_HANDLE heap, DMERR_LOCATION location, LONG lines = -1) const;

private:
    DMRec* Response() const;
    DM_DATA Value(LONG index) const;

    dm::OwnedRecord m_transmission;
};

} // namespace vdm
