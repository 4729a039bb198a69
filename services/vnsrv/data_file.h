// A data file stands for one database attached on the server. It is found by its short and long name, and goes with
// its server database object.
#pragma once

#include <string>
#include <vector>

#include "services/vnsrv/library.h"

struct DF_REC_struct
{
    RecRef database;
    RecRef nameText; // the server's name for the database: its path
    WORD nameMode;
};

// Built in a run of three records: itself and its two names.
class DMDFObj : public DMObj
{
public:
    explicit DMDFObj(DM_HANDLE taskHeap) : DMObj(taskHeap) { Become(DMCLASS_DF); }
    ~DMDFObj();

    // The target task's data file of the same short name and the same path.
    static DMRec* WINAPI ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags);
};

namespace vdm
{

struct DataFileNames
{
    dm::OwnedBlock shortName;
    dm::OwnedBlock longName;
    WORD mode;
};

// Null on failure. The path is copied.
DMRec* InitDFObject(DMRec* database, const DMRec* path, DataFileNames names);

bool SetDataFileName(DMRec* file, DM_SLTYPE kind, dm::OwnedBlock name, WORD mode, DMERR_LOCATION location);

// The task's data files in the order of their short names.
std::vector<DMRec*> DataFilesOf(int slot);

// The one whose path is the text in any case, or null.
DMRec* FindDataFileByPath(int slot, std::string_view path);

enum class Attach
{
    OnServer,
    DefaultDatabase, // also learns the versions
    AlreadyAttached, // sends nothing: the text is the server's path
};

struct AttachRequest
{
    std::string text;
    const char* shortName = nullptr;
    const char* longName = nullptr;
    WORD nameMode = 0;
    Attach how = Attach::OnServer;
};

// The new or the existing data file; null on failure.
DMRec* AttachDataFile(DMRec* database, const AttachRequest& request);

} // namespace vdm
