// CFormula: a formula of a server database. One that the user defines from the client is a custom measure, of which
// the attached database and the current project each hold a copy as a child.
#pragma once

#include <string>

#include "dataobjs/server_object.h"

class CFormula : public CMeasureBase
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_HAS_CLASS_NUMBER | OBJFLAG_NO_INSTANCES;

    CFormula(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    // Defines a custom measure that was loaded with a project, unless its database already has one of that name.
    BOOL STDMETHODCALLTYPE Open(ULONG_PTR argument) override;
    BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE InitNew() override;

protected:
    ~CFormula() override;

private:
    class CFormulaIface;

    bool IsSameDefinition(IComponent* other);
    BOOL Define(bool replace);
    BOOL DeleteFormula();
    BOOL StoreInProject();

    std::string Name() { return CompString(this, OBJPROP_NAME); }
    bool DefineOnServer(bool replace);
    bool DeleteOnServer();
    IComponent* FindOwnDatabase();
    IComponent* FindInDatabase();
    bool AddToDatabase();
    bool RemoveFromDatabase();
    void NotifyDatabase();
    IComponent* MakeRoomInProject(DWORD databaseFlags);
    bool RemoveFromProject();
};
