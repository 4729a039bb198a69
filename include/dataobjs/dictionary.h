// The data dictionary: hands out the server's objects by name, and attaches and detaches databases.
// The host creates it and lends it out (IHostApplication::GetDataDictionary); connecting the session opens it.
#pragma once

#include "include/dataobjs/database.h"

inline constexpr IID IID_IDataDictionary = SuiteGuid(0x00025C60);
inline constexpr CLSID CLSID_DataDictionary = SuiteGuid(0x00025C6D);
inline constexpr WORD RES_DATA_DICTIONARY = 5000;

inline constexpr PropId DDPROP_FILE = 0x20000001;         // text: name of the dictionary's own database
inline constexpr PropId DDPROP_DONE_TEXT1 = 0x20000002;   // text, as the server gave it at the end of the start-up
inline constexpr PropId DDPROP_CONTEXT_TEXT = 0x20000003; // text, copied from the host's context at open
inline constexpr PropId DDPROP_DONE_TEXT2 = 0x20000004;
inline constexpr PropId DDPROP_DONE_TEXT3 = 0x20000005;
inline constexpr PropId DDPROP_READONLY = 0x20000006; // long

// Flags of AttachDatabase and BrowseDatabaseFileEx. With neither of the first two the server chooses the access.
inline constexpr int ATTACH_READ_ONLY = 0x1;
inline constexpr int ATTACH_READ_WRITE = 0x2;
inline constexpr int ATTACH_UNLISTED = 0x8;

// Sent to the host's view window by NotifyHost; wParam is the code, lParam the dictionary's IComponent.
inline constexpr UINT WM_DICTIONARY_NOTIFY = 1474;

// Every object handed out is lent. A dimension lives as long as its database is attached; any other data object only
// until the next one is fetched, so a caller that keeps it adds a reference. The caller frees every BSTR.
struct IDataDictionary : IUnknown
{
    static constexpr const IID& kIid = IID_IDataDictionary;

    virtual BOOL STDMETHODCALLTYPE GetObject(const char* name, IComponent** object) = 0;
    // Adds the named objects to the target's children: first those already cached, then the others.
    virtual BOOL STDMETHODCALLTYPE GetRarizad(WORD count, IComponent* target, const char* const* names) = 0;
    virtual BOOL STDMETHODCALLTYPE AttachDatabase(const char* path, int flags, IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE AttachDatabaseObject(IComponent* description, IComponent** database) = 0;
    // status receives the file dialog's end code.
    virtual BOOL STDMETHODCALLTYPE BrowseDatabaseFileEx(short* status, IComponent** database, int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE BrowseDatabaseFile(short* status, IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE DetachDatabase(IComponent* database, WORD mode, short* result) = 0;
    virtual BOOL STDMETHODCALLTYPE DetachAllDatabases(WORD mode, short* result) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDatabaseList(IComponent** list) = 0;
    virtual BOOL STDMETHODCALLTYPE FindDatabaseListOf(IComponent* owner, IComponent** list) = 0;
    virtual BOOL STDMETHODCALLTYPE CreateDatabaseListFor(IComponent* owner, IComponent** list) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCurrentDatabase(IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE SelectAttachedDatabase() = 0;
    // Finds attached databases only.
    virtual BOOL STDMETHODCALLTYPE FindDatabase(const char* name, IComponent** database) = 0;
    // Answers whether the user changed a custom measure.
    virtual BOOL STDMETHODCALLTYPE ShowCustomMeasures(BOOL noDelete, const char* database) = 0;
    virtual BOOL STDMETHODCALLTYPE NotifyHost(short code) = 0;
    // Reallocates the BSTR passed in.
    virtual BOOL STDMETHODCALLTYPE GetObjectDescription(const char* name, BSTR* description) = 0;
    virtual BOOL STDMETHODCALLTYPE BridgeCache(const char* first, const char* second) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDatabaseNamesFor(IComponent* owner, BSTR* names) = 0;
};
