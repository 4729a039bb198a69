// CDimension: one dimension of a server database. It asks the server for each of its lists on first need and keeps
// the answer. Its one child is the folder of its saved selections, filled when a child is first read.
// server_questions.cpp holds all that talks to the server, and dimension_part.h its IDimension.
#pragma once

#include <optional>

#include "dataobjs/dimension/records.h"
#include "dataobjs/server_object.h"

class CDimension : public CServerObject
{
public:
    static constexpr DWORD INSTANCE_FLAGS =
        OBJFLAG_HAS_CLASS_NUMBER | OBJFLAG_NO_INSTANCES | OBJFLAG_SERVER_OBJECT | OBJFLAG_NO_PERSISTENCE;

    CDimension(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;

protected:
    ~CDimension() override;

private:
    class CDimensionIface;

    void CreateSelectionFolder();
    BOOL MakeDimension(int mode, const DWORD* flags, IComponent** object);
    IComponent* SelectionFolder();
    BOOL FindSavedSelection(const char* name, bool byLabel, IComponent** selection);
    std::string Name() { return CompString(this, OBJPROP_NAME); }

    bool LoadHierarchies();
    bool LoadRelatedDims();
    bool LoadSavedSelections();
    bool FillSelectionFolder();
    std::optional<std::vector<CDimSavedSelection>> FetchSavedSelections();
    BOOL GetRelationIterator(const char* filter, IComponent** iterator);
    BOOL GetLevelValues(const char* level, const char* hierarchy, WORD* count, WORD* values);
    BOOL GetLevelValueCount(const char* level, const char* hierarchy, WORD* count);
    BOOL GetValueLabel(short labelKind, const VARIANT* value, BSTR* label);
    BOOL Refresh();
    void RefreshValueCount();

    // Each has no value until the server has answered.
    std::optional<std::vector<CDimHierarchy>> m_hierarchies;
    std::optional<std::vector<CDimRelated>> m_relatedDims;
    std::optional<std::vector<CDimSavedSelection>> m_savedSelections;
    CDimHierarchy* m_currentHierarchy = nullptr; // one of m_hierarchies
    bool m_folderFilled = false;
};
