// The response object: a child of its transmission that owns the log and the values of the reply.
#include "services/vnsrv/transmission.h"

using namespace vdm;

namespace
{

class DMResponseObj : public DMObj
{
public:
    explicit DMResponseObj(const DMRec* transmission) : DMObj(transmission->heap)
    {
        Become(DMCLASS_RESPONSE, transmission->Flags() & DMOBJ_PRIVATE, transmission->self);
        BDM_IncCount(Slot(), DMCLASS_RESPONSE);
    }

    ~DMResponseObj()
    {
        BDM_ObjDestroy(VDM_RESPONSEGETLOG(this));
        BDM_ObjDestroy(VDM_RESPONSEGETDATA(this));
        BDM_DecCount(Slot(), DMCLASS_RESPONSE);
    }

    static DWORD WINAPI ObjGetSize(const DMRec* object, BOOL withParts)
    {
        return SizeOf(object, withParts, {VDM_RESPONSEGETLOG(object), VDM_RESPONSEGETDATA(object)});
    }
};

RESPONSE_REC_struct ResponseData(const DMRec* response)
{
    const RESPONSE_REC_struct* const data = response ? dm::DataOf<RESPONSE_REC_struct>(response) : nullptr;
    return data ? *data : RESPONSE_REC_struct{};
}

DMRec* CheckResponse(DM_HANDLE handle, DMERR_LOCATION location)
{
    return CheckClass(handle, DMCLASS_RESPONSE, DMMSG_NOT_RESPONSE, location);
}

} // namespace

const DMClassMethods vdm::RESPONSE_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMResponseObj>,
    .ObjGetSize = DMResponseObj::ObjGetSize,
};

void vdm::AddResponse(DMRec* transmission, dm::OwnedRecord log, dm::OwnedRecord data)
{
    dm::OwnedRecord response(new (transmission->Slot(), 0) DMResponseObj(transmission));
    RESPONSE_REC_struct* const parts = response ? AllocateData<RESPONSE_REC_struct>(response.get(), 11000) : nullptr;
    if (!parts)
        return;
    *parts = {log.release(), data.release()};
    if (BDM_HandleListInsert(ResponseListOf(transmission), -1, response.get(), FALSE) == 0)
        response.release();
    else
        report.Internal(DMOP_HANDLE_LIST_INSERT, 11001);
}

DMRec* WINAPI VDM_ISRESPONSE(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_RESPONSE);
}

BOOL WINAPI DM_IsResponse(DM_HANDLE handle)
{
    return VDM_ISRESPONSE(handle) != nullptr;
}

short WINAPI DM_ResponseDestroy(DM_HANDLE response)
{
    DMRec* const record = CheckResponse(response, 5200);
    if (!record)
        return 1;
    if (record->IsPrivate())
        return report.Argument(DMMSG_PRIVATE, 5201);
    if (BDM_IsObjLocked(record))
        return report.Argument(DMMSG_LOCKED, 5202);
    dm::RemoveFromList(ResponseListOf(record->Parent()), record);
    return BDM_ObjDestroy(record);
}

DMRec* WINAPI VDM_RESPONSEGETDATA(const DMRec* response)
{
    return ResponseData(response).data;
}

DM_HANDLE WINAPI DM_ResponseGetData(DM_HANDLE response)
{
    return dm::HandleOf(VDM_RESPONSEGETDATA(CheckResponse(response, 5300)));
}

DMRec* WINAPI VDM_RESPONSEGETLOG(const DMRec* response)
{
    return ResponseData(response).log;
}

DM_HANDLE WINAPI DM_ResponseGetLog(DM_HANDLE response)
{
    return dm::HandleOf(VDM_RESPONSEGETLOG(CheckResponse(response, 5400)));
}
