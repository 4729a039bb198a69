// IDatabaseSession. The operations on commands and their replies are the transmitter's.
#pragma once

#include "cube/session/session.h"

class CDatabaseSessionPart : public InterfacePart<IDatabaseSession, CDatabaseSession>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Attach(int flags) override;
    BOOL STDMETHODCALLTYPE Open(BOOL ownServer) override { return Attach(ownServer ? SESSION_OWN_SERVER : 0); }
    BOOL STDMETHODCALLTYPE Connect(int flags) override;
    BOOL STDMETHODCALLTYPE Disconnect(int flags) override { return Owner().DisconnectSession(flags); }
    BOOL STDMETHODCALLTYPE Disconnect2(int flags) override { return Disconnect(flags); }
    BOOL STDMETHODCALLTYPE Close(BOOL save) override;
    BOOL STDMETHODCALLTYPE IsConnected() override;
    BOOL STDMETHODCALLTYPE GetHandles(SessionHandles* handles) override;
    BOOL STDMETHODCALLTYPE GetStringBinding(BSTR* binding) override;

    BOOL STDMETHODCALLTYPE AttachDataFile(const char* name) override;
    BOOL STDMETHODCALLTYPE DetachDataFile(const char*) override { return TRUE; }
    BOOL STDMETHODCALLTYPE DropDataFile(const char* name) override;
    BOOL STDMETHODCALLTYPE RegisterViewClass(const char* name, DM_HANDLE* viewClass) override;
    BOOL STDMETHODCALLTYPE RegisterDimension(const char* name, DM_HANDLE* dimension) override;
    BOOL STDMETHODCALLTYPE AddDimensionValues(DM_HANDLE dimension, DM_HANDLE values) override;

    BOOL STDMETHODCALLTYPE ExecuteQuery(const char* command, BOOL quiet, IComponent** query) override;
    BOOL STDMETHODCALLTYPE OpenQuery(const char* command, IComponent** query) override;
    BOOL STDMETHODCALLTYPE CheckServerTime() override;
    BOOL STDMETHODCALLTYPE CheckStandardDatabases() override;
    BOOL STDMETHODCALLTYPE IsDatabaseAttached(const char* name) override;

    BOOL STDMETHODCALLTYPE Execute(const char* command, DM_HANDLE* response) override
    {
        return Owner().Transmitter().Execute(command, response);
    }

    short STDMETHODCALLTYPE ExecuteFetchErrors(const char* command, DM_HANDLE* response) override
    {
        return Owner().Transmitter().ExecuteFetchErrors(command, response);
    }

    short STDMETHODCALLTYPE ExecuteShowErrors(const char* command, DM_HANDLE* response) override
    {
        return Owner().Transmitter().ExecuteShowErrors(command, response);
    }

    BOOL STDMETHODCALLTYPE ReleaseResponse(DM_HANDLE response) override
    {
        return Owner().Transmitter().ReleaseResponse(response);
    }

    BOOL STDMETHODCALLTYPE GetLogLength(DM_HANDLE response, unsigned short* length) override
    {
        return Owner().Transmitter().GetLogLength(response, length);
    }

    BOOL STDMETHODCALLTYPE GetLogText(DM_HANDLE response, char* buffer) override
    {
        return Owner().Transmitter().GetLogText(response, buffer);
    }

    BOOL STDMETHODCALLTYPE GetResponseTextLength(DM_HANDLE response, unsigned short* length) override
    {
        return Owner().Transmitter().GetResponseTextLength(response, length);
    }

    BOOL STDMETHODCALLTYPE GetResponseText(DM_HANDLE response, char* buffer) override
    {
        return Owner().Transmitter().GetResponseText(response, buffer);
    }

    BOOL STDMETHODCALLTYPE GetResultHandle(DM_HANDLE response, DM_HANDLE* dataList) override
    {
        return Owner().Transmitter().GetResultHandle(response, dataList);
    }

    BOOL STDMETHODCALLTYPE GetItemCount(DM_HANDLE response, long* count) override
    {
        return Owner().Transmitter().GetItemCount(response, count);
    }

    BOOL STDMETHODCALLTYPE GetItemLength(DM_HANDLE response, long index, unsigned short* length) override
    {
        return Owner().Transmitter().GetItemLength(response, index, length);
    }

    BOOL STDMETHODCALLTYPE GetItemBool(DM_HANDLE response, long index, BOOL* value) override
    {
        return Owner().Transmitter().GetItemBool(response, index, value);
    }

    BOOL STDMETHODCALLTYPE GetItemLong(DM_HANDLE response, long index, long* value) override
    {
        return Owner().Transmitter().GetItemLong(response, index, value);
    }

    BOOL STDMETHODCALLTYPE GetItemText(DM_HANDLE response, long index, char* buffer) override
    {
        return Owner().Transmitter().GetItemText(response, index, buffer);
    }

    BOOL STDMETHODCALLTYPE Reserved26(DM_HANDLE, long, long*) override { return TRUE; }
};
