#include "services/vnsrv/reply.h"

#include <climits>

#include "services/vnsrv/string_ids.h"
#include "services/vnsrv/transmission.h"

using namespace vdm;

namespace
{

constexpr size_t MESSAGE_BUFFER_SIZE = 61440;

// What the first item after a marker may be instead of a count.
constexpr LONG FIRST_MINUS_ONE = -1;
constexpr LONG FIRST_MINUS_TWO = -2;

char* ReadMessage(const DMRec* transmission, NL_HANDLE query, DMERR_LOCATION noBuffer)
{
    char* const buffer = KeptBuffer(ControlOf(transmission->self).messageBuffer, MESSAGE_BUFFER_SIZE,
                                    TaskHeapOf(transmission), noBuffer);
    if (buffer)
    {
        buffer[0] = '\0';
        NL_QueryGetMessage(query, buffer, MESSAGE_BUFFER_SIZE);
        ItemReader(transmission).Translate(buffer);
    }
    return buffer;
}

void PushServerText(const char* text, DMERR_LOCATION location)
{
    EH_StackPushEx(BDM_GetVDMInstance(), text, IDS_REPLY_MODULE, location, -1, DMSEV_REFUSED, DMERRF_ERROR);
}

dm::OwnedRecord ReadLog(const DMRec* transmission, NL_HANDLE query, bool serverError)
{
    const char* const message = ReadMessage(transmission, query, 10311);
    if (!message)
        return nullptr;
    const char* const text = *message ? message : VDM_NO_LOG;
    if (serverError)
        PushServerText(text, 10300);

    dm::OwnedRecord log(BDM_ScriptCreate(text, 0, transmission->heap, transmission->self, DMOBJ_PRIVATE, 0));
    if (!log)
        report.Internal(DMOP_SCRIPT_CREATE, 10313);
    return log;
}

// Gives every item of every result to `take`, until that answers false.
template <typename Take>
bool WalkItems(NL_HANDLE query, Take take)
{
    NL_HANDLE result = 0;
    for (int number = 1; (result = NL_QueryGetResult(query, number)) != 0; ++number)
    {
        do
        {
            const int columns = NL_ResultGetColumnCount(result);
            for (int column = 1; column <= columns; ++column)
            {
                if (!take(result, column, NL_ResultGetColumnType(result, column)))
                    return false;
            }
        } while (NL_ResultSeekB(result, 0) == 0);
        NL_QueryClose(result);
    }
    return true;
}

// Collects items in a data list. After a marker they go in front of the earlier ones.
class ListFiller
{
public:
    ListFiller(const DMRec* transmission, DMRec* list) : m_items(transmission), m_list(list) {}

    bool operator()(NL_HANDLE result, int column, int type)
    {
        if (IsTextType(type))
            return AddText(m_items.Text(result, column, type, 10321, 10314));
        const std::optional<DM_DATA> value = ItemReader::Number(result, column, type);
        return !value || Add(*value, InsertLocation(type));
    }

private:
    static DMERR_LOCATION InsertLocation(int type)
    {
        switch (type)
        {
        case NLTYPE_SHORT:
            return 10317;
        case NLTYPE_INT4:
            return 10318;
        case NLTYPE_FLOAT:
            return 10319;
        case NLTYPE_DOUBLE:
            return 10320;
        default:
            return 10316;
        }
    }

    bool Add(DM_DATA value, DMERR_LOCATION location)
    {
        if (BDM_DataListInsert(m_list, m_position++, value, TRUE) == 0)
            return true;
        report.Internal(DMOP_DATA_LIST_INSERT, location);
        return false;
    }

    bool AddText(char* text)
    {
        if (!text)
            return false;
        if (text[0] == MARKER)
        {
            m_position = 0;
            return true;
        }
        dm::OwnedRecord object = m_items.TextObject(text, m_list, 10323, 10323);
        return object && Add(DM_DataFromHandle(object->self), 10324) && object.release();
    }

    ItemReader m_items;
    DMRec* m_list;
    LONG m_position = 0;
};

// Hands integers to the model library. Given a list of its objects, each marker moves on to the next of them.
class ModelFiller
{
public:
    ModelFiller(const DMRec* transmission, DMRec* given)
        : m_items(transmission), m_list(BDM_IsHandleList(given->self)), m_target(m_list ? nullptr : given)
    {
    }

    bool operator()(NL_HANDLE result, int column, int type)
    {
        if (type == NLTYPE_INT4)
            return TakeInteger(NL_ResultGetInt4(result, column));
        if (IsTextType(type))
        {
            const char* const text = m_items.Text(result, column, type, 10321, 10314);
            return text && (text[0] == MARKER ? BeginObject() : Misplaced());
        }
        return (type != NLTYPE_SHORT && type != NLTYPE_FLOAT && type != NLTYPE_DOUBLE) || Misplaced();
    }

private:
    static bool Misplaced()
    {
        report.Internal(DMOP_DATA_LIST_INSERT, 10325);
        return false;
    }

    bool BeginObject()
    {
        if (m_list)
        {
            m_target = m_next < BDM_HandleListGetCount(m_list) ? BDM_HandleListGetNth(m_list, m_next++) : nullptr;
            if (!m_target || m_target->Class() != DMCLASS_EXTERNAL5)
            {
                report.Internal(DMOP_DATA_LIST_INSERT, 10322);
                return false;
            }
        }
        m_atFirstItem = true;
        m_position = 0;
        return true;
    }

    bool TakeInteger(LONG value)
    {
        if (!m_target || !SchemaValueHook())
            return Misplaced();
        if (std::exchange(m_atFirstItem, false))
            return TakeFirstItem(value);
        const LONG position = m_position++;
        if (m_appending)
            return Tell(-1, value, VDMSCHEMA_APPEND);
        // The lowest number has no index below it; wrapped round it would name the last member there could be.
        if (value == LONG_MIN)
        {
            report.Internal(DMOP_DATA_LIST_INSERT, 10326);
            return false;
        }
        return Tell(position, value - 1, VDMSCHEMA_STORE);
    }

    bool TakeFirstItem(LONG value)
    {
        m_appending = value == FIRST_MINUS_TWO;
        if (!Tell(0, value, VDMSCHEMA_FIRST_ITEM))
            return m_appending || Tell(0, 1, VDMSCHEMA_AFTER_REFUSAL);
        if (m_appending)
            return Tell(0, 1, VDMSCHEMA_MINUS_TWO);
        if (value == FIRST_MINUS_ONE)
            return Tell(0, 0, VDMSCHEMA_MINUS_ONE);
        return value <= 0 || Tell(0, value, VDMSCHEMA_RESERVE);
    }

    bool Tell(LONG a, LONG b, VDM_SCHEMA_OPERATION operation) const
    {
        return SchemaValueHook()(m_target, a, b, operation) == 0;
    }

    ItemReader m_items;
    const DMRec* m_list;
    DMRec* m_target;
    LONG m_next = 0;
    LONG m_position = 0;
    bool m_atFirstItem = false;
    bool m_appending = false;
};

// `values` stays null for a reply without results, and for one that goes to a given object.
bool ReadValues(DMRec* transmission, NL_HANDLE query, dm::OwnedRecord& values)
{
    const int results = NL_QueryGetResultCount(query);
    if (results <= 0)
        return results == 0 || Serious(MSG_NETWORK_FAILED, 10314);

    if (DMRec* const given = TransmissionData(transmission).given)
    {
        if (WalkItems(query, ModelFiller(transmission, given)))
            return true;
        // Released first, or it would take its user, this transmission, along.
        BDM_ObjDestroy(ReleaseGivenObject(transmission));
        return false;
    }

    constexpr WORD listFlags = DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_HANDLES;
    values.reset(BDM_DataListCreate(transmission->heap, DMOBJ_PRIVATE, listFlags, 0, 0, transmission->self));
    if (!values)
        report.Internal(DMOP_DATA_LIST_CREATE, 10315);
    return values && WalkItems(query, ListFiller(transmission, values.get()));
}

// Whatever cannot be read of a good reply leaves the transmission without a response.
bool ReadPlainReply(DMRec* transmission, NL_HANDLE query)
{
    const int status = NL_QueryExecute(query);
    if (status == NL_FAILURE)
        return Serious(MSG_NETWORK_FAILED, 10310);

    dm::OwnedRecord log = ReadLog(transmission, query, status != NL_OK);
    dm::OwnedRecord values;
    if (status == NL_OK && log && !transmission->HasInfo(XMIT_NO_RESPONSE) && ReadValues(transmission, query, values))
        AddResponse(transmission, std::move(log), std::move(values));
    return status == NL_OK;
}

void StopAllCursors(const DMRec* cursors)
{
    for (LONG index = 0; index < BDM_HandleListGetCount(cursors); ++index)
    {
        if (const DMRec* const cursor = BDM_HandleListGetNth(cursors, index))
            BDM_CurFilled(cursor->self, VDMFILLED_STOPPED);
    }
}

bool ReadCursorReply(DMRec* transmission, NL_HANDLE query)
{
    const DMRec* const cursors = TransmissionData(transmission).given;
    if (NL_QueryExecute(query) != NL_OK)
    {
        Serious(MSG_NETWORK_FAILED, 10330);
        // Converted like a log, since the user reads these words too.
        const char* const message = ReadMessage(transmission, query, 10331);
        if (!message)
            return false;
        PushServerText(message, 10332);
        StopAllCursors(cursors);
        return false;
    }

    const int results = transmission->HasInfo(XMIT_NO_RESPONSE) ? 0 : NL_QueryGetResultCount(query);
    if (results > 0)
        FillCursors(transmission, query);
    if (results < 0)
    {
        Serious(MSG_NETWORK_FAILED, 10333);
        StopAllCursors(cursors);
    }
    return true;
}

} // namespace

bool vdm::ReadReply(DMRec* transmission, NL_HANDLE query)
{
    // Cursors hear of a failure themselves; it does not fail their transmission.
    if (IsCursorList(TransmissionData(transmission).given))
        return ReadCursorReply(transmission, query);
    if (ReadPlainReply(transmission, query))
        return true;
    transmission->info = (transmission->info & ~XMIT_STATE_MASK) | XMIT_REPLY_FAILED;
    return false;
}
