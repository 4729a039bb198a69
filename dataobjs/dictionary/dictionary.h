// CDataDictionary: the root of the data objects. opening.cpp starts and ends it on the server, objects.cpp fetches and
// keeps data objects, databases.cpp attaches and detaches, and dictionary_part.cpp is its IDataDictionary.
#pragma once

#include <string>
#include <vector>

#include "dataobjs/dictionary/workspace.h"
#include "dataobjs/server/command.h"
#include "framework/framework.h"
#include "include/dataobjs/dictionary.h"

enum class Access
{
    ReadWrite,
    ReadOnly,
    ServerDefault,
};

class CDataDictionary : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_NO_INSTANCES | OBJFLAG_NO_PERSISTENCE | OBJFLAG_CONTAINER;

    CDataDictionary(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    // When an open object goes, the databases that were attached for its sake go too.
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override;
    BOOL STDMETHODCALLTYPE Open(ULONG_PTR flag) override;
    // Asks about changed databases, whatever the flag says.
    BOOL STDMETHODCALLTYPE Close(ULONG_PTR flag) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

    // All objects handed out are lent, and null after a failure.
    IComponent* FetchObject(const char* name);
    IComponent* DatabaseList();
    IComponent* AttachDatabaseByPath(std::string path, Access access, bool bare, bool listed);
    static BOOL DetachDatabase(IComponent* database, WORD mode, short* result);

private:
    class CDataDictionaryIface;

    void AddDictionaryPart();

    void ReadSessionSettings();
    BOOL StartOnServer(CServerCommand& answer);
    void AttachStartUpDatabases(CServerCommand& answer);
    void FinishStartUp();
    void EndOnServer();

    BOOL FetchObjects(WORD count, IComponent* target, const char* const* names);
    IComponent* FindCachedObject(const char* name);
    void CacheObject(IComponent* object);

    IComponent* FindDatabase(const char* name);
    std::vector<IComponent*> AttachedDatabasesWith(PropId flag);
    BOOL DetachAllDatabases(WORD mode, short* result);

    bool m_open = false;
    bool m_allDetached = false;
    IComponent* m_databaseList = nullptr;              // a child
    ComPtr<IComponent> m_heldObject;                   // the last one fetched that is no dimension
    std::vector<ComPtr<IComponent>> m_strayDimensions; // those of databases that are not in the list
    Workspace m_workspace{*this};
};
