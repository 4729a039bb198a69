// A list of databases, which it owns as its children. Beside the child order it keeps the listed ones in order of use;
// the head of that order is the current database.
#pragma once

#include "include/component.h"

inline constexpr IID IID_IDatabaseList = SuiteGuid(0x00025C66);
inline constexpr WORD RES_DATABASE_LIST = 5002;

// The event word sent to the list's listeners, with the child index of the new current database.
inline constexpr DWORD EVT_CURRENT_DATABASE_CHANGED = 0x90000000;

inline constexpr int ROTATE_HEAD_TO_TAIL = 0x1;
inline constexpr int ROTATE_TAIL_TO_HEAD = 0x2;

// Databases handed out are lent. n counts in the order of use, an index among the children; both from 0.
struct IDatabaseList : IUnknown
{
    static constexpr const IID& kIid = IID_IDatabaseList;

    virtual BOOL STDMETHODCALLTYPE Reserved3(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCurrentIndex(short* index) = 0;
    virtual BOOL STDMETHODCALLTYPE GetIndexOf(WORD n, short* index) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCurrent(IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItem(WORD n, IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE SetCurrentByIndex(WORD index) = 0;
    virtual BOOL STDMETHODCALLTYPE SetCurrent(IComponent* database) = 0;
    virtual BOOL STDMETHODCALLTYPE Rotate(int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE FindByName(const char* name, IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE AddDatabase(const char* name, const char* path, const char* fileName, BOOL readOnly,
                                               const char* description, IComponent** database) = 0;
    virtual BOOL STDMETHODCALLTYPE RemoveDatabase(IComponent* database) = 0;
    virtual BOOL STDMETHODCALLTYPE AttachAll() = 0;
    virtual BOOL STDMETHODCALLTYPE DetachAll(WORD mode) = 0;
};
