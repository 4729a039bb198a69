// The session's command executor: it sends command texts as transmissions of the database services, and keeps each
// reply until the caller releases it. Callers name a reply by the handle of its transmission.
#pragma once

#include <list>
#include <optional>
#include <string>

#include "include/vnsrv.h"

inline void DestroyTransmit(DM_HANDLE transmit)
{
    DM_XmitDestroy(transmit);
}

using OwnedTransmit = Owned<DM_HANDLE, DestroyTransmit>;

struct CTransmitResponse
{
    OwnedTransmit transmit; // owns the response
    DM_HANDLE response = 0;
    std::string errorText;
    short errorNumber = 0;
};

// The operations are those of IDatabaseSession.
class CServerTransmit : Pinned
{
public:
    CServerTransmit() = default;

    // Without a transmit window the services use the database's own.
    CServerTransmit(DM_HANDLE task, DM_HANDLE database, HWND transmitWindow);

    void SetTask(DM_HANDLE task) { m_task = DM_IsTask(task) ? task : 0; }
    void SetWindow(HWND taskWindow) { m_taskWindow = taskWindow; }
    void SetDatabase(DM_HANDLE database) { m_database = database; }

    // Destroys the kept replies and forgets the handles, which are about to lose their meaning.
    void Reset();

    BOOL Execute(const char* command, DM_HANDLE* response);
    short ExecuteFetchErrors(const char* command, DM_HANDLE* response);
    short ExecuteShowErrors(const char* command, DM_HANDLE* response);
    BOOL ReleaseResponse(DM_HANDLE response);

    BOOL GetLogLength(DM_HANDLE response, unsigned short* length);
    BOOL GetLogText(DM_HANDLE response, char* buffer);
    BOOL GetResponseTextLength(DM_HANDLE response, unsigned short* length);
    BOOL GetResponseText(DM_HANDLE response, char* buffer);

    BOOL GetResultHandle(DM_HANDLE response, DM_HANDLE* dataList);
    BOOL GetItemCount(DM_HANDLE response, long* count);
    BOOL GetItemLength(DM_HANDLE response, long index, unsigned short* length);
    BOOL GetItemBool(DM_HANDLE response, long index, BOOL* value);
    BOOL GetItemLong(DM_HANDLE response, long index, long* value);
    BOOL GetItemText(DM_HANDLE response, long index, char* buffer);

private:
    struct ErrorCapture;

    CTransmitResponse* Find(DM_HANDLE response);
    std::optional<DM_DATA> ItemAt(DM_HANDLE response, long index);
    short ExecuteCapturing(const ErrorCapture& capture, const char* command, DM_HANDLE* response);
    std::optional<std::string> FetchedErrorBuffer(DM_HANDLE response);
    std::optional<std::string> ShownErrorBuffer(DM_HANDLE response);

    DM_HANDLE m_task = 0;
    HWND m_taskWindow = nullptr;
    HWND m_transmitWindow = nullptr;
    DM_HANDLE m_database = 0;
    std::list<CTransmitResponse> m_responses; // newest first
};
