#include "services/vnsrv/transmission.h"

#include <algorithm>

#include "services/vnsrv/database.h"

using namespace vdm;

namespace
{

constexpr LONG RECORDS_OF_A_TRANSMISSION = 2;
constexpr WORD LAST_SEQUENCE_NUMBER = 9999;

// One transmission is under way at a time, in all tasks together.
bool busy = false;
WORD sequenceNumber = 0;

class DMXmitObj : public DMObj
{
public:
    DMXmitObj(DM_HANDLE owningHeap, bool isPublic) : DMObj(owningHeap)
    {
        Become(DMCLASS_XMIT, isPublic ? 0 : DMOBJ_PRIVATE);
        info = DMCLASS_XMIT;
    }

    ~DMXmitObj()
    {
        // A list that could not be built has given its record back already.
        if (ResponseListOf(this)->Class() != DMCLASS_BASE)
            BDM_ObjDestroy(ResponseListOf(this));
        if (dataBlock != 0)
        {
            BDM_ObjDestroy(TransmissionData(this).script);
            if (DMRec* const database = TransmissionData(this).database)
                BDM_ObjDropUser(database, this);
            if (DMRec* const given = ReleaseGivenObject(this); IsCursorList(given))
                BDM_ObjDestroy(given);
        }
        dm::Delist(this);
    }

    static short WINAPI ObjDropSource(DMRec* object, DMRec* source, BOOL query)
    {
        if (query)
            return MayLoseSource(object);
        // A given cursor list that is going already must not be destroyed again.
        if (source == TransmissionData(object).given)
            ReleaseGivenObject(object);
        return BDM_ObjDestroy(object);
    }

    static LONG WINAPI ObjGetSrcCnt(DM_HANDLE object, int objClass)
    {
        const XMIT_REC_struct& data = TransmissionData(VDM_ISXMIT(object));
        return (SourceOfClass(data.database, DMCLASS_DB, objClass) != nullptr) +
               (SourceOfClass(data.given, DMCLASS_CURSOR, objClass) != nullptr);
    }

    static DM_HANDLE WINAPI ObjGetSrcList(DM_HANDLE object, int objClass, DM_HANDLE listHeap)
    {
        const XMIT_REC_struct& data = TransmissionData(VDM_ISXMIT(object));
        return MakeSourceList(
            objClass, listHeap,
            {SourceOfClass(data.database, DMCLASS_DB, objClass), SourceOfClass(data.given, DMCLASS_CURSOR, objClass)},
            11110, 11111);
    }

    static DWORD WINAPI ObjGetSize(const DMRec* object, BOOL withParts)
    {
        const XMIT_REC_struct& data = TransmissionData(object);
        return SizeOf(object, withParts, {ResponseListOf(object), data.given, data.script});
    }

private:
    static DMRec* SourceOfClass(DMRec* source, DM_OBJCLASS sourceClass, int wanted)
    {
        const bool anyClass = wanted == DMCLASS_BASE || wanted == DMCLASS_TASK;
        return source && source->Class() == sourceClass && (anyClass || wanted == sourceClass) ? source : nullptr;
    }
};

void Adopt(DMRec* script, DMRec* transmission)
{
    dm::Delist(script);
    script->classFlags |= DMOBJ_PRIVATE | DMOBJ_CHILD;
    script->link = transmission;
    BDM_IncCount(script->Slot(), script->Class());
}

bool TakeScript(DMRec* transmission, DMRec* text)
{
    RecRef& script = TransmissionData(transmission).script;
    if (transmission->IsPrivate() && text->Class() != DMCLASS_TEXTLINE && !text->IsChild() &&
        text->heap == transmission->heap)
    {
        Adopt(text, transmission);
        script = text;
        return true;
    }
    script = BDM_ObjCopy(text, transmission->heap, TRUE, 0, DMOBJ_PRIVATE, 0, transmission);
    if (!script)
        report.Internal(DMOP_OBJ_COPY, 11100);
    return script.handle != 0;
}

bool CreateResponseList(DMRec* transmission)
{
    if (BDM_HandleListCreate(DMCLASS_RESPONSE, DMLIST_POSITIONAL | DMLIST_OWNING, DMOBJ_PRIVATE, transmission->heap,
                             transmission->self, transmission->Index() + 1))
        return true;
    report.Internal(DMOP_HANDLE_LIST_CREATE, 11102);
    return false;
}

bool UseSources(DMRec* transmission)
{
    const XMIT_REC_struct& data = TransmissionData(transmission);
    return (!data.database || BDM_ObjAddUser(data.database, transmission) == 0) &&
           (!BDM_IsObjXrefable(data.given) || BDM_ObjAddUser(data.given, transmission) == 0);
}

HWND WindowFor(const DMRec* transmission, HWND given)
{
    if (transmission->IsPrivate())
        return DM_TaskGetHostChild(transmission->Task());
    return given ? given : ControlOf(transmission->self).hostWindow;
}

DMRec* CheckTransmission(DM_HANDLE handle, DMERR_LOCATION location)
{
    return CheckClass(handle, DMCLASS_XMIT, DMMSG_NOT_TRANSMISSION, location);
}

bool CheckText(const DMRec* text, DM_HANDLE heap)
{
    if (!text)
    {
        report.Argument(DMMSG_NOT_TEXT, 4301);
        return false;
    }
    if (CheckHeap(heap, 4302) == 0)
        return false;
    if (BDM_TextGetLength(text, 0, -1) > 1)
        return true;
    report.Argument(MSG_EMPTY_TEXT, 4303, DMERR_SERVICES);
    return false;
}

} // namespace

const DMClassMethods vdm::TRANSMISSION_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMXmitObj>,
    .ObjDropSource = DMXmitObj::ObjDropSource,
    .ObjGetSrcCnt = DMXmitObj::ObjGetSrcCnt,
    .ObjGetSrcList = DMXmitObj::ObjGetSrcList,
    .ObjGetSize = DMXmitObj::ObjGetSize,
};

DMRec* vdm::ReleaseGivenObject(DMRec* transmission)
{
    DMRec* const given = std::exchange(TransmissionData(transmission).given, RecRef{});
    if (BDM_IsObjXrefable(given))
        BDM_ObjDropUser(given, transmission);
    return given;
}

DMRec* WINAPI VDM_XMITCREATE(DMRec* database, DMRec* text, HWND window, WORD value, DM_HANDLE heap, DMRec* given,
                             BOOL isPublic)
{
    if (busy)
    {
        report.Argument(MSG_BUSY, 4310, DMERR_SERVICES);
        return nullptr;
    }
    const ScopedValue underWay(busy, true);
    sequenceNumber = sequenceNumber % LAST_SEQUENCE_NUMBER + 1;

    dm::OwnedRecord owner(new (dm::SlotOf(heap), -RECORDS_OF_A_TRANSMISSION) DMXmitObj(heap, isPublic && !given));
    DMRec* const transmission = owner.get();
    if (!transmission || !dm::Enlist(transmission, report, 11103, 11104))
        return nullptr;
    XMIT_REC_struct* const data = AllocateData<XMIT_REC_struct>(transmission, 11105);
    if (!data)
        return nullptr;
    *data = {.database = database,
             .given = given,
             .sequenceNumber = sequenceNumber,
             .creatorValue = value,
             .window = HandleToLong(WindowFor(transmission, window)),
             .translate = database ? DatabaseData(database).translateFlag : WORD{0}};

    const bool sent = TakeScript(transmission, text) && CreateResponseList(transmission) && UseSources(transmission) &&
                      Send(transmission);
    return sent ? owner.release() : nullptr;
}

DM_HANDLE WINAPI DM_XmitCreate(DM_HANDLE database, DM_HANDLE text, HWND window, DM_HANDLE heap)
{
    short& lastError = ControlOf(DM_TaskLookup()).lastError;
    DMRec* const server = CheckDatabase(database, 4300);
    if (!server || !CheckText(BDM_IsText(text), heap))
    {
        lastError = VDMERR_BAD_ARGUMENT;
        return 0;
    }

    lastError = VDMERR_UNKNOWN;
    const DMRec* const transmission = VDM_XMITCREATE(
        server, BDM_IsText(text), window ? window : VDM_DBGETWINDOW(server), 0, BDM_ObjDecodeHeap(heap), nullptr, TRUE);
    if (transmission)
        lastError = VDMERR_NONE;
    else if (lastError == VDMERR_UNKNOWN)
        lastError = VDMERR_TRANSMISSION_FAILED;
    return dm::HandleOf(transmission);
}

short WINAPI DM_XmitDestroy(DM_HANDLE transmission)
{
    DMRec* const record = CheckTransmission(transmission, 4400);
    if (!record)
        return 1;
    if (record->IsPrivate())
        return report.Argument(DMMSG_PRIVATE, 4401);
    if (record->IsChild())
        return report.Argument(DMMSG_CHILD, 4402);
    if (BDM_IsObjLocked(record))
        return report.Argument(DMMSG_LOCKED, 4403);
    if (BDM_AreUsersLocked(record))
        return report.Argument(DMMSG_USER_LOCKED, 4404);
    if (const DMRec* const response = VDM_XMITGETRESPONSE(record); response && BDM_IsObjLocked(response))
        return report.Argument(DMMSG_ENTRY_LOCKED, 4405);
    return BDM_ObjDestroy(record);
}

DMRec* WINAPI VDM_ISXMIT(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_XMIT);
}

BOOL WINAPI DM_IsXmit(DM_HANDLE handle)
{
    return VDM_ISXMIT(handle) != nullptr;
}

DMRec* WINAPI VDM_XMITGETDB(const DMRec* transmission)
{
    return TransmissionData(transmission).database;
}

DM_HANDLE WINAPI DM_XmitGetDB(DM_HANDLE transmission)
{
    const DMRec* const record = CheckTransmission(transmission, 4500);
    return record ? dm::HandleOf(VDM_XMITGETDB(record)) : 0;
}

DMRec* WINAPI VDM_XMITGETRESPONSE(const DMRec* transmission)
{
    const DMRec* const responses = ResponseListOf(transmission);
    return BDM_HandleListGetCount(responses) > 0 ? BDM_HandleListGetNth(responses, 0) : nullptr;
}

DM_HANDLE WINAPI DM_XmitGetResponse(DM_HANDLE transmission)
{
    const DMRec* const record = CheckTransmission(transmission, 4700);
    const DMRec* const response = record ? VDM_XMITGETRESPONSE(record) : nullptr;
    if (record && !response)
        report.Argument(MSG_NO_RESPONSE, 4701, DMERR_SERVICES);
    return dm::HandleOf(response);
}

DMRec* WINAPI VDM_XMITGETSCRIPT(const DMRec* transmission)
{
    return TransmissionData(transmission).script;
}

DM_HANDLE WINAPI DM_XmitGetScript(DM_HANDLE transmission)
{
    const DMRec* const record = CheckTransmission(transmission, 4800);
    return record ? dm::HandleOf(VDM_XMITGETSCRIPT(record)) : 0;
}

HWND WINAPI VDM_XMITGETWINDOW(const DMRec* transmission)
{
    return static_cast<HWND>(LongToHandle(TransmissionData(transmission).window));
}

HWND WINAPI DM_XmitGetWindow(DM_HANDLE transmission)
{
    const DMRec* const record = CheckTransmission(transmission, 5600);
    return record ? VDM_XMITGETWINDOW(record) : nullptr;
}

// The reply has been read by the time a transmission exists.
short WINAPI VDM_XMITWAIT(const DMRec*)
{
    return 0;
}
