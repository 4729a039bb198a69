/*
 * Keeps a custom measure in step in three places: on the server, as a child of the attached
 * database and as a child of the current project. Callers come in through CFormulaIface, which
 * forwards to its owner. Define and DeleteFormula go to the server first, then change the
 * database's copy, then mark the dependents, and turn to the project last. InitNew runs Open,
 * which sends a definition just when the attached database has no child of that name. The copies
 * are looked up by name at each step.
 */
#include "dataobjs/formula/formula.h"

#include <algorithm>

#include "dataobjs/automation/adapters.h"
#include "dataobjs/errors.h"
#include "dataobjs/host_access.h"
#include "framework/dialogs.h"
#include "include/dataobjs/measure.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "dataobjs/server/object_result.h"

namespace
{
constexpr UINT MSG_CANNOT_DEFINE_MEASURE = 2142;
constexpr UINT MSG_CUSTOM_MEASURE_DIFFERS = 4104;

constexpr UINT IDB_FORMULA = 5702;
constexpr UINT IDB_CUSTOM_MEASURE = 5703;

// Two formulas that agree in these have the same definition. Only the server gives the numbered ones a meaning.
constexpr PropId DEFINITION_PROPERTIES[] = {OBJPROP_NAME, OBJPROP_DESCRIPTION, OBJPROP_DATABASE,   FORMPROP_DATA_TYPE,
                                            0x20000005,   0x20000006,          0x20000007,         0x20000008,
                                            0x20000009,   0x2000000a,          FORMPROP_DEFINITION};

ClassBitmap g_formulaBitmap(IDB_FORMULA);
ClassBitmap g_customMeasureBitmap(IDB_CUSTOM_MEASURE);

// Takes blanks off both ends, but not tabs or line breaks: "  a b " is cut at index 5 and then
// loses its first 2 characters, which leaves "a b". A text of blanks alone becomes empty, since
// npos + 1 is 0 and the first erase takes it all.
std::string TrimBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text.erase(0, text.find_first_not_of(' '));
}

// Two absent properties are equal, an absent and a present one differ. The types must agree before
// the values are read, so 5 as VT_I2 and 5 as VT_I4 differ. Types that the switch does not list
// count as equal.
bool HaveSameValue(IComponent* first, IComponent* second, PropId id)
{
    const PropValue* a = CompProperty(first, id);
    const PropValue* b = CompProperty(second, id);
    if (!a || !b)
        return a == b;
    if (a->value.vt != b->value.vt)
        return false;
    switch (a->value.vt)
    {
    case VT_BOOL:
        // The server's answers store true as 1, the client as -1.
        return !PropToLong(*a) == !PropToLong(*b);
    case VT_I2:
    case VT_I4:
        return PropToLong(*a) == PropToLong(*b);
    case VT_BSTR:
        if (id == FORMPROP_DEFINITION)
            return TrimBlanks(PropToString(*a)) == TrimBlanks(PropToString(*b));
        return PropToString(*a) == PropToString(*b);
    default:
        return true;
    }
}
} // namespace

class CFormula::CFormulaIface : public InterfacePart<IFormula, CFormula>
{
public:
    using InterfacePart::InterfacePart;

    // Without the leading :: the name would find this class's own member, which takes one
    // argument, and not the free function.
    BOOL STDMETHODCALLTYPE GetDimensions(IComponent** iterator) override { return ::GetDimensions(&Owner(), iterator); }

    BOOL STDMETHODCALLTYPE GetFormatIterator(IComponent** iterator) override
    {
        return ::GetFormatIterator(&Owner(), iterator);
    }

    BOOL STDMETHODCALLTYPE IsSameDefinition(IComponent* other) override { return Owner().IsSameDefinition(other); }
    BOOL STDMETHODCALLTYPE Define(BOOL replace) override { return Owner().Define(replace); }
    BOOL STDMETHODCALLTYPE Delete() override { return Owner().DeleteFormula(); }
    BOOL STDMETHODCALLTYPE StoreInProject() override { return Owner().StoreInProject(); }
};

CFormula::CFormula(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CMeasureBase(outer, mapOut, flags)
{
    AddPart<CFormulaIface>(*this, IID_IFormula, IID_IMeasureCommon, IID_IHasDimensions);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_FORMULA);
        CreateEventSourcePart();
        AddPart<CFormulaAuto>(*this, CLSID_Formula, IID_IAutomationMethods);
    }
}

CFormula::~CFormula()
{
    // All formulas share the two pictures, so an instance that goes away must leave them alone.
    if (IsClassObject())
    {
        g_formulaBitmap.Free();
        g_customMeasureBitmap.Free();
    }
}

BOOL CFormula::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CFormula>(INSTANCE_FLAGS, flags, object);
}

BOOL CFormula::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CFormula>(INSTANCE_FLAGS, flags, object);
}

BOOL CFormula::GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved)
{
    return CMeasureBase::GetBitmap(bitmap, reserved) ||
           (CompLong(this, FORMPROP_CUSTOM) ? g_customMeasureBitmap : g_formulaBitmap).Lend(bitmap);
}

BOOL CFormula::GetClassID(GUID* id)
{
    *id = CLSID_Formula;
    return TRUE;
}

BOOL CFormula::InitNew()
{
    CompWriteBool(this, SRVPROP_LOADED, true);
    CompWriteBool(this, FORMPROP_CUSTOM, true);
    if (!CMeasureBase::InitNew())
        return FALSE;
    // A measure that could not be defined stays as an object: the errors are shown, and the answer
    // is still TRUE.
    if (!Open(0))
        ShowErrorStack();
    return TRUE;
}

BOOL CFormula::Open(ULONG_PTR)
{
    InheritPrivacy(this);
    IComponent* namesake = FindInDatabase();
    // The chain stops at its first failure: without an attached database nothing is sent to the
    // server, and a definition that the server refuses gets no child.
    if (!namesake)
        return FindOwnDatabase() && DefineOnServer(false) && AddToDatabase();

    if (const ComPtr<IFormula> twin = QueryAs<IFormula>(namesake); twin && twin->IsSameDefinition(this))
        return FALSE;
    HostMessageBox(FormatMessageText(MSG_CUSTOM_MEASURE_DIFFERS, Name()).c_str(), 0, MB_ICONEXCLAMATION);
    return TRUE;
}

bool CFormula::IsSameDefinition(IComponent* other)
{
    return std::ranges::all_of(DEFINITION_PROPERTIES, [&](PropId id) { return HaveSameValue(this, other, id); });
}

BOOL CFormula::Define(bool replace)
{
    // The copies are touched after the server has taken the definition, so a refusal leaves them
    // as they were.
    if (!DefineOnServer(replace))
    {
        ShowErrorStack();
        return FALSE;
    }
    // The old copy has to go first, because AddToDatabase refuses while a child has this name. A
    // first definition has no old copy, so the result is not checked.
    RemoveFromDatabase();
    AddToDatabase();
    NotifyDatabase();
    return StoreInProject();
}

BOOL CFormula::DeleteFormula()
{
    // The properties are fetched on first need, and afterwards the server could no longer tell the database.
    CompProperty(this, OBJPROP_DATABASE);

    // Both results are stored, and RemoveFromProject stands first in the return, so that one
    // failed removal does not keep the others from running.
    const bool goneFromServer = DeleteOnServer();
    const bool goneFromDatabase = RemoveFromDatabase();
    NotifyDatabase();
    return RemoveFromProject() && goneFromServer && goneFromDatabase;
}

bool CFormula::DefineOnServer(bool replace)
{
    CompWriteBool(this, SRVPROP_LOADED, true);
    CServerCommand command;
    if (!CmdCmsDefine(CompString(this, OBJPROP_DATABASE), Name(), CompString(this, OBJPROP_DESCRIPTION),
                      CompString(this, FORMPROP_DEFINITION), replace, command))
    {
        PushErrorArgs(MSG_CANNOT_DEFINE_MEASURE, 7030, Name());
        return false;
    }
    IComponent* self = this;
    // An answer without an object counts as success, with nothing to read back.
    const bool refilled = !command.SeekTag(TAG_OBJECT) || ObjectFromResult(command, &self);
    // Set even when the answer could not be read, since the command itself has succeeded by then.
    CompWriteBool(this, FORMPROP_DEFINED, true);
    ClearMeasureDim();
    return refilled;
}

bool CFormula::DeleteOnServer()
{
    CServerCommand command;
    if (!CmdCmsDelete(Name(), command))
        return false;
    ClearMeasureDim();
    return true;
}

IComponent* CFormula::FindOwnDatabase()
{
    return AttachedDatabaseOf(this);
}

IComponent* CFormula::FindInDatabase()
{
    IComponent* namesake = nullptr;
    CompFindChild(FindOwnDatabase(), Name().c_str(), &namesake);
    return namesake;
}

bool CFormula::AddToDatabase()
{
    IComponent* database = FindOwnDatabase();
    if (!database || FindInDatabase() || !AppendCopy(database, this, false))
        return false;
    // The copy was appended, so its index is the count less one: 3 when there are now 4 children.
    database->SetItemFlags(ITEM_CHILD, database->GetCount(ITEM_CHILD) - 1, ITEMFLAG_MARKED);
    return true;
}

bool CFormula::RemoveFromDatabase()
{
    IComponent* copy = FindInDatabase();
    return copy && copy->Delete(0);
}

void CFormula::NotifyDatabase()
{
    InvalidateUsersOfDatabase(this);
}

// The project's child for this formula's database, without any child of this formula's name.
IComponent* CFormula::MakeRoomInProject(DWORD databaseFlags)
{
    if (!HostDictionaryObject())
        return nullptr;
    IComponent* database = EnsureProjectDatabase(CompString(this, OBJPROP_DATABASE), databaseFlags);
    // StoreInProject relies on this to replace an older copy, and RemoveFromProject to delete the
    // copy.
    if (IComponent* namesake = nullptr; CompFindChild(database, Name().c_str(), &namesake))
        CompRemoveChild(database, namesake);
    return database;
}

BOOL CFormula::StoreInProject()
{
    // The flags take effect just when the database's child is created here; an existing one keeps
    // its own.
    IComponent* database = MakeRoomInProject(OBJFLAG_PRIVATE | OBJFLAG_HIDDEN);
    return database && AppendCopy(database, this, true);
}

bool CFormula::RemoveFromProject()
{
    IComponent* project = nullptr;
    if (!MakeRoomInProject(0) || !HostGetCurrentObject(&project))
        return false;
    if (const ComPtr<IProjectFile> file = QueryAs<IProjectFile>(project))
        file->Op7(PROJECT_QUIET);
    return true;
}
