// Sending a transmission's script: as one command text, or piece by piece as a temporary program when it is too long.
#include "services/vnsrv/commands.h"
#include "services/vnsrv/connection.h"
#include "services/vnsrv/reply.h"
#include "services/vnsrv/transmission.h"
#include "support/text.h"

using namespace vdm;

namespace
{

constexpr size_t SEND_BUFFER_SIZE = 32499;
constexpr size_t SPARE_BYTES_PER_LINE = 10;
constexpr std::string_view CONTINUATION = "-\n";
constexpr char TEMPORARY_PROGRAM[] = "_DMPGMTMP_";
constexpr char TEMPORARY_VARIABLE[] = "_DMVARTMP_";

// A failure of the network layer is reported under the library's own name.
constexpr WORD OP_NETWORK_SEND = DMMODULE_SERVICES;

enum class Outcome
{
    NotSent,
    Refused, // the text went out, but the server did not carry it out
    Done,
};

Outcome NetworkSend(DMRec* transmission, char* text, bool translate)
{
    VDM_CTRL_struct& control = ControlOf(transmission->self);
    control.lastError = VDMERR_UNKNOWN;
    if (translate)
        CharToOemA(text, text);
    if (control.captureFile)
        std::fprintf(control.captureFile, "%s\n", text);

    const NL_HANDLE query = NL_QueryOpen(control.connection, text);
    if (query == 0)
    {
        control.lastError = MapNetError(NL_GetLastError());
        Serious(MSG_SERVER_UNREACHABLE, 10460);
        return Outcome::NotSent;
    }
    const bool carriedOut = ReadReply(transmission, query);
    if (const int closed = NL_QueryClose(query); closed != 0)
    {
        control.lastError = MapNetError(closed);
        return Outcome::NotSent;
    }
    return carriedOut ? Outcome::Done : Outcome::Refused;
}

bool SendInOneBuffer(DMRec* transmission, const DMRec* script)
{
    char* const buffer =
        KeptBuffer(ControlOf(transmission->self).sendBuffer, SEND_BUFFER_SIZE, TaskHeapOf(transmission), 10420);
    if (!buffer)
        return false;
    if (BDM_TextExtractStr(script, 0, -1, buffer, SEND_BUFFER_SIZE) != 0)
        report.Internal(DMOP_TEXT_EXTRACT_STR, 10421);
    else if (NetworkSend(transmission, buffer, TransmissionData(transmission).translate) == Outcome::NotSent)
        report.Internal(OP_NETWORK_SEND, 10422);
    else
        return true;
    return false;
}

// A script's lines as they stand inside a literal, handed out in runs that fit a command.
class Chunks
{
public:
    explicit Chunks(const DMRec* script)
    {
        for (const std::string_view line : LinesOf(script))
        {
            m_escaped.append(EscapeForServer(line)).append(CONTINUATION);
            m_starts.push_back({m_starts.back().estimate + line.size() + 1 + SPARE_BYTES_PER_LINE, m_escaped.size()});
        }
    }

    bool AtEnd() const { return m_next + 1 == m_starts.size(); }

    // `room` includes a terminator. Nothing when not even one line fits.
    std::optional<std::string_view> Take(size_t room)
    {
        const Start& start = m_starts[m_next];
        for (size_t count = m_starts.size() - 1 - m_next; count > 0; count /= 2)
        {
            const Start& end = m_starts[m_next + count];
            const size_t length = end.offset - start.offset - CONTINUATION.size();
            if (end.estimate - start.estimate <= room && length < room)
            {
                m_next += count;
                return std::string_view(m_escaped).substr(start.offset, length);
            }
        }
        return std::nullopt;
    }

private:
    struct Start
    {
        size_t estimate; // of the room that the lines before this one take
        size_t offset;
    };

    std::string m_escaped;
    std::vector<Start> m_starts{{0, 0}};
    size_t m_next = 0;
};

bool FailProgram(DMERR_LOCATION location)
{
    report.Argument(MSG_PROGRAM_NOT_SENT, location, DMERR_SERVICES);
    return false;
}

Outcome SendProgramCommand(DMRec* transmission, UINT id)
{
    std::string command = Command(id, {TEMPORARY_VARIABLE, TEMPORARY_PROGRAM});
    if (command.empty())
    {
        FailProgram(10440);
        return Outcome::NotSent;
    }
    const Outcome outcome = NetworkSend(transmission, command.data(), false);
    if (outcome == Outcome::NotSent)
        report.Internal(OP_NETWORK_SEND, 10441, DMERR_SERVICES);
    return outcome;
}

bool AppendToProgram(DMRec* transmission, const DMRec* script)
{
    dm::OwnedBlock block;
    char* const buffer = KeptBuffer(*block.Put(), SEND_BUFFER_SIZE, transmission->heap, 10450);
    if (!buffer)
        return false;
    const size_t frame = Command(IDS_PROGRAM_APPEND, {TEMPORARY_VARIABLE, ""}).size();
    if (frame == 0)
        return FailProgram(10451);

    for (Chunks chunks(script); !chunks.AtEnd();)
    {
        const std::optional<std::string_view> chunk = chunks.Take(SEND_BUFFER_SIZE - frame);
        if (!chunk)
        {
            report.Internal(DMOP_TEXT_EXTRACT_STR, 10452);
            return false;
        }
        CopyText(Command(IDS_PROGRAM_APPEND, {TEMPORARY_VARIABLE, *chunk}), buffer, SEND_BUFFER_SIZE);
        const Outcome outcome = NetworkSend(transmission, buffer, TransmissionData(transmission).translate);
        if (outcome == Outcome::NotSent)
            report.Internal(OP_NETWORK_SEND, 10453);
        if (outcome != Outcome::Done)
            return false;
    }
    return true;
}

// The program runs only when all of it has arrived.
bool SendAsProgram(DMRec* transmission, const DMRec* script)
{
    {
        const ScopedValue quiet(transmission->info, transmission->info | XMIT_IN_PROGRAM | XMIT_NO_RESPONSE);
        if (SendProgramCommand(transmission, IDS_PROGRAM_OPEN) != Outcome::Done)
            return FailProgram(10430);
        if (!AppendToProgram(transmission, script))
            return FailProgram(10431);
    }
    return SendProgramCommand(transmission, IDS_PROGRAM_EXEC) != Outcome::NotSent || FailProgram(10432);
}

bool SendScript(DMRec* transmission, const DMRec* script)
{
    const dm::TaskWait waiting(transmission->Task());
    const bool isLong = static_cast<size_t>(BDM_TextGetLength(script, 0, -1)) >= SEND_BUFFER_SIZE;
    if (isLong ? SendAsProgram(transmission, script) : SendInOneBuffer(transmission, script))
        return true;
    report.Internal(isLong ? MSG_PROGRAM_NOT_SENT : MSG_TEXT_NOT_SENT, isLong ? 10411 : 10412, DMERR_SERVICES);
    return false;
}

bool SendBehind(const DMRec* deferred, DMRec* transmission)
{
    DMRec* script = TransmissionData(transmission).script;
    // A single line has no room in front of it.
    dm::OwnedRecord lineAsScript;
    if (script->Class() == DMCLASS_TEXTLINE)
    {
        lineAsScript = MakeScript(CharactersOf(script), transmission->heap, 10413);
        script = lineAsScript.get();
    }
    return script && InsertText(script, 0, deferred, 10410) && SendScript(transmission, script);
}

} // namespace

bool vdm::Send(DMRec* transmission)
{
    DMRec* const deferred = ControlOf(transmission->self).deferredScript;
    if (deferred && BDM_TextGetLength(deferred, 0, -1) > 1)
    {
        // Lines that are deferred while the reply is read have not gone out.
        const LONG sentLines = BDM_TextGetCount(deferred);
        if (!SendBehind(deferred, transmission))
            return false;
        BDM_TextDelete(deferred, 0, sentLines);
    }
    else if (!SendScript(transmission, TransmissionData(transmission).script))
    {
        return false;
    }
    return !transmission->HasInfo(XMIT_REPLY_FAILED);
}
