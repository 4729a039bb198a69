// CDatabase: one database file of the server. attach.cpp and detach.cpp hold its two dialogues with the server and the
// user, and database_part.cpp its IDatabase, with the questions about its objects.
#pragma once

#include <string>

#include "dataobjs/server/command.h"
#include "framework/framework.h"
#include "include/dataobjs/database.h"

// The database in which the dictionary keeps its own objects.
inline constexpr char DICTIONARY_DATABASE_NAME[] = "VNDDDATA";

// Event words for the listeners of a database or of its list. EventRecord::code is the index.
inline constexpr DWORD EVT_CHILD_ADDED = EVENT_TO_HANDLERS | 0x01000000 | ITEM_CHILD;
inline constexpr DWORD EVT_PROPERTY_WRITTEN = EVENT_TO_HANDLERS | 0x04000000 | ITEM_PROPERTY;

class CDatabase : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_NO_INSTANCES | OBJFLAG_CONTAINER;

    CDatabase(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Open(ULONG_PTR argument) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    // Attaches a database that was loaded with an object that uses it.
    BOOL STDMETHODCALLTYPE InitNew() override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;

private:
    class CDatabaseIface;

    std::string Name() { return CompString(this, OBJPROP_NAME); }
    void AddDatabasePart();

    // The attached database of this name, which may be another object; lent.
    IComponent* FindAttachedSelf();
    void SetAttachedEvents(bool on);
    BOOL InitStoredDatabase();

    bool OwnsObject(IComponent* object);
    bool BelongsTo(IComponent* object);
    bool IsReferencedByContext();

    BOOL Attach();
    bool CheckReservedName();
    BOOL AttachOrUpgrade();
    bool StoreAttachedFacts(CServerCommand& answer, const std::string& fileName);
    BOOL FollowUpAttach(CServerCommand& answer, const std::string& name);
    BOOL AddToDictionary(long firstCode, const std::string& firstPrompt, long secondCode,
                         const std::string& secondPrompt);
    bool ConfirmObjectCount(long count);
    bool ConfirmUpgrade();
    BOOL AbandonAttach();
    BOOL RegisterInList();
    void ReportAccessMode(IComponent* attached);
    void ShowAttachStatus(IComponent* attached);

    BOOL Detach(WORD mode, short* result);
    bool CanDetach();
    bool FireDetaching();
    BOOL RemoveFromServer(WORD mode, short& result);

    ComPtr<IComponent> m_lastFetched; // keeps alive what GetNthMeasure or GetNthDimension lent
};
