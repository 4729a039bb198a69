// CSelection: the chosen values of one dimension and their order, as a script in the server's language.
// selection.cpp holds the property hooks and the writing of scripts, saved_selections.cpp the storing on the server
// and in the client's folders, and server_questions.cpp what is asked of the server about the chosen values.
#pragma once

#include <optional>
#include <string>

#include "dataobjs/selection/scripts.h"
#include "framework/framework.h"
#include "support/ole_values.h"

class CSelection : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_HAS_CLASS_NUMBER;

    CSelection(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Open(ULONG_PTR argument) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE InitNew() override;
    BOOL STDMETHODCALLTYPE OnBeforeGet(UINT kind, WORD index, void** item, int* proceed) override;
    BOOL STDMETHODCALLTYPE OnBeforeSet(UINT kind, WORD index, PropValue* value, int* proceed) override;
    BOOL STDMETHODCALLTYPE OnAfterSet(UINT kind, WORD index, PropValue* value) override;

private:
    class CSelectionIface;

    // A value that is put together at each read. What was lent stays valid for as long as it stays true.
    class ComposedValue
    {
    public:
        PropValue* Lend(const std::string& text);

    private:
        Variant m_text;
        PropValue m_record{};
    };

    // What every question to the server starts from.
    struct Question
    {
        std::string dimension;
        std::string script;
    };

    BOOL Evaluate(IComponent* dimension);
    BOOL LimitAdd(const VARIANT* values);
    BOOL CreateSelector(IComponent* given);

    bool SortingApplies();
    std::string ComposeScript();
    std::string ComposeText();
    SortSettings ReadSortSettings();
    void RebuildSort();
    void FirePropertyChanged(PropId id);

    BOOL SaveSelection();
    BOOL DeleteSelection();
    bool IsOfMeasureDimension();
    IComponent* FindFolder();
    void RemoveCopyFrom(IComponent* parent);
    bool StoreCopyIn(IComponent* parent, bool isPrivate);
    bool SaveOnServer();
    void InvalidateUsers();
    bool Publish();
    void Withdraw();
    BOOL FailWithName(UINT message, WORD location);

    std::optional<Question> PrepareQuestion();
    BOOL SetContext(const char* name);
    BOOL GetValue(long position, BSTR* value);
    BOOL GetIndex(const char* value, long* position);
    BOOL GetValuesFromScript(VARIANT* values, short labelKind, long first, long last);

    ComposedValue m_composedScript;
    ComposedValue m_composedText;
    bool m_inHook = false; // the object is writing a property that it derives from others
    bool m_eventsOff = false;
};
