// The server database object: a task's one way to the server. Its data files and transmissions are its users, and go
// when it goes. The state of the connection lies in the task's control block.
#pragma once

#include "services/vnsrv/library.h"

struct DB_REC_struct
{
    RecRef invokeCmd; // the connect text
    WORD option;
    WORD serverVersion;
    WORD defaultVersion;
    WORD connectFlag;
    WORD translateFlag;
};

namespace vdm
{

inline DB_REC_struct& DatabaseData(const DMRec* database)
{
    return *dm::DataOf<DB_REC_struct>(database);
}

// Makes the task's database object and counts it. Null on failure.
DMRec* InitDBObject(DM_HANDLE task, const char* connectText, WORD option);

// Ends the task's use of the server. Takes null.
void DBTeardown(const DMRec* database);

bool IsLastDatabase();

} // namespace vdm
