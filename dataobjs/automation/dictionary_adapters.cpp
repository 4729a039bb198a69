// Script methods of the data dictionary and of databases.
#include <algorithm>

#include "dataobjs/automation/adapters.h"
#include "dataobjs/automation/script_values.h"
#include "dataobjs/host_access.h"
#include "include/cube/session.h"
#include "include/dataobjs/database_list.h"
#include "include/dataobjs/dictionary.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/iterator.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"

namespace
{
// Without a session the answer is false, so names keep the case in which the script wrote them.
// Either condition is enough: a personal server counts whatever its platform is.
bool ServerNamesFilesInCapitals()
{
    IComponent* session = CurrentSessionObject();
    if (!session)
        return false;
    return CompShort(session, SESSPROP_SERVER_TYPE) == SERVER_TYPE_PERSONAL ||
           CompShort(session, SESSPROP_PLATFORM) == SERVER_PLATFORM_UPPER_CASE;
}

// Directory and extension play no part in the search: \DATA\SALES.DB is looked up as SALES. The
// pointer counts only when the call succeeds, and it is lent, so callers must not release it.
IComponent* FindDatabaseOf(IComponent* dictionary, const CPathParts& path)
{
    IComponent* database = nullptr;
    return CallOn(dictionary, &IDataDictionary::FindDatabase, path.GetName().c_str(), &database) ? database : nullptr;
}

// The list learns its current entry before the dictionary makes its selection. Failing to reach
// the list does not stop the selection, and the selection alone decides the answer.
bool MakeCurrent(IComponent* dictionary, IComponent* database)
{
    IComponent* list = nullptr;
    if (CallOn(dictionary, &IDataDictionary::GetDatabaseList, &list))
        CallOn(list, &IDatabaseList::SetCurrent, database);
    return CallOn(dictionary, &IDataDictionary::SelectAttachedDatabase);
}

// Without a database the dictionary shows that there is none.
short DetachFrom(IComponent* dictionary, IComponent* database, const VARIANT* mode)
{
    short result = 0;
    // The outcome arrives twice, as the return value and in `result`. A cancellation is reported
    // whichever value was returned; after that, success gives DETACH_RESULT_DONE and failure gives
    // 0.
    if (CallOn(dictionary, &IDataDictionary::DetachDatabase, database, VarToShort(mode), &result))
        return result == DETACH_RESULT_CANCELLED ? DETACH_RESULT_CANCELLED : DETACH_RESULT_DONE;
    return result == DETACH_RESULT_CANCELLED ? DETACH_RESULT_CANCELLED : 0;
}

// Answers as the last bridge does, or `result` when there is none.
BOOL TellBridges(IComponent* database, BOOL result)
{
    IComponent* folder = nullptr;
    if (IHostApplication* application = HostApplication())
        application->GetObjectFolder(CLASSID_BRIDGE_FOLDER, &folder);
    for (IComponent* child : CompChildren(folder))
    {
        // Children of other classes are passed over. The loop does not stop at a bridge that
        // refuses, so the ones after it are told as well, and each answer replaces the one before.
        if (CompIsClass(child, CLASSID_BRIDGE))
            result = CallOn(child, &IBridge::AddDatabase, database, TRUE);
    }
    return result;
}

// Empty without a first key.
Variant SortKeys(short first, short second)
{
    Variant keys;
    // The keys 3 and 5 give a vector of two, 3 and 0 a vector of one. With 0 and 5 no array is
    // made and the variant stays VT_EMPTY, which CreateIterator tests for.
    if (SAFEARRAY* array = first ? SafeArrayCreateVector(VT_I2, 0, second ? 2 : 1) : nullptr)
    {
        // Type and pointer are set together and only once the array exists, so a failed allocation
        // also ends as "no keys".
        keys.vt = VT_ARRAY | VT_I2;
        keys.parray = array;
        const short given[] = {first, second};
        // The array's own bound limits the copy, which leaves `second` out of a vector of one. The
        // element type has to stay short to match VT_I2.
        std::copy_n(given, array->rgsabound[0].cElements, static_cast<short*>(array->pvData));
    }
    return keys;
}
} // namespace

CPathParts CDataDictionaryAuto::NormalizePath(std::string_view text)
{
    // The whole text is folded before it is split, so directory, name and extension follow the
    // same rule. Attaching, detaching and lookups share this step; a path that bypassed it could
    // miss a database stored in capitals.
    return ServerNamesFilesInCapitals() ? CPathParts(ToUpper(text)) : CPathParts(text);
}

IDispatch* CDataDictionaryAuto::AttachDatabase(IComponent* instance, VARIANT* path, VARIANT* flags)
{
    const CPathParts parts = NormalizePath(TextArgument(path));
    if (parts.GetPath().empty())
    {
        // The operation needs a place for its status, but the script does not get to see it.
        // LentObjectFrom appends the object pointer as the last argument, behind the status.
        short status = 0;
        return LentObjectFrom(instance, &IDataDictionary::BrowseDatabaseFile, &status);
    }
    // The lookup comes before the attach request. As it goes by name, a file of the same name in
    // another directory also leads to the database found here.
    if (IComponent* attached = FindDatabaseOf(instance, parts))
        return MakeCurrent(instance, attached) ? ScriptObject(attached) : nullptr;
    return LentObjectFrom(instance, &IDataDictionary::AttachDatabase, parts.GetPath().c_str(), VarToShort(flags));
}

BOOL CDataDictionaryAuto::NotifyHost(IComponent* instance, VARIANT* code)
{
    return CallOn(instance, &IDataDictionary::NotifyHost, VarToShort(code));
}

short CDataDictionaryAuto::BridgeCache(IComponent* instance, VARIANT* first, VARIANT* second)
{
    // Each text is a separate copy that lives until the end of the full expression, so both
    // pointers are valid during the call.
    return CallOn(instance, &IDataDictionary::BridgeCache, TextArgument(first).c_str(), TextArgument(second).c_str());
}

short CDataDictionaryAuto::DetachDatabase(IComponent* instance, VARIANT* name, VARIANT* mode)
{
    const CPathParts parts = NormalizePath(TextArgument(name));
    IComponent* database = nullptr;
    // A name that is given but not found leaves `database` null; it does not fall back to the
    // current database.
    if (parts.GetPath().empty())
        CallOn(instance, &IDataDictionary::GetCurrentDatabase, &database);
    else
        database = FindDatabaseOf(instance, parts);
    return DetachFrom(instance, database, mode);
}

BOOL CDataDictionaryAuto::ShowCustomMeasures(IComponent* instance, VARIANT* database, VARIANT* noDelete)
{
    const std::string name = TextArgument(database);
    // The empty name is turned into null here. `name` is a local so that its characters outlive
    // the call.
    return CallOn(instance, &IDataDictionary::ShowCustomMeasures, VarToShort(noDelete),
                  name.empty() ? nullptr : name.c_str());
}

IDispatch* CDataDictionaryAuto::GetDatabase(IComponent* instance, BSTR name)
{
    return ScriptObject(FindDatabaseOf(instance, NormalizePath(BstrText(name))));
}

IDispatch* CDataDictionaryAuto::GetObject(IComponent* instance, BSTR name)
{
    return LentObjectFrom(instance, &IDataDictionary::GetObject, BstrText(name).c_str());
}

BSTR CDataDictionaryAuto::GetDatabaseNames(IComponent* instance, VARIANT* owner)
{
    IComponent* object = VarToComponent(owner);
    return object ? NewTextFrom(instance, &IDataDictionary::GetDatabaseNamesFor, object) : nullptr;
}

BSTR CDataDictionaryAuto::GetObjectDescription(IComponent* instance, BSTR name)
{
    const std::string text = BstrText(name);
    return text.empty() ? nullptr : NewTextFrom(instance, &IDataDictionary::GetObjectDescription, text.c_str());
}

IDispatch* CDataDictionaryAuto::GetSavedSelection(IComponent* instance, BSTR dimension, BSTR name, VARIANT* byLabel)
{
    IComponent* object = nullptr;
    // The object is only lent, so nothing is released here. If it is of a class other than a
    // dimension, the next call finds no IDimension and the result is null.
    if (!CallOn(instance, &IDataDictionary::GetObject, BstrText(dimension).c_str(), &object))
        return nullptr;
    return LentObjectFrom(object, &IDimension::FindSavedSelection, BstrText(name).c_str(), VarToBool(byLabel));
}

short CDataDictionaryAuto::BridgeAddDatabase(IComponent* instance, BSTR path)
{
    const CPathParts parts = NormalizePath(BstrText(path));
    IComponent* database = parts.GetPath().empty() ? nullptr : FindDatabaseOf(instance, parts);
    if (!database)
        return FALSE;
    CServerCommand command;
    // The arguments are evaluated first, so the server command runs before the bridges are told,
    // and ClearMeasureDim runs only after that command succeeded. This outcome reaches the script
    // when the folder holds no bridge.
    return TellBridges(database, CmdBrDbAdd(parts.GetName(), command) && ClearMeasureDim());
}

short CDatabaseAuto::Detach(IComponent* instance, VARIANT* mode)
{
    return DetachFrom(HostDictionaryObject(), instance, mode);
}

IDispatch* CDatabaseAuto::GetObject(IComponent* instance, BSTR name)
{
    return LentObjectFrom(instance, &IDatabase::GetObject, BstrText(name).c_str());
}

IDispatch* CDatabaseAuto::CreateIterator(IComponent* instance, VARIANT* types, VARIANT* filter, VARIANT* key1,
                                         VARIANT* key2)
{
    // `keys` must stay a local of this method, because the database receives a pointer to it. No
    // keys are passed as null, not as a pointer to an empty variant.
    Variant keys = SortKeys(VarToShort(key1), VarToShort(key2));
    return NewObjectFrom(instance, &IDatabase::CreateIterator, VarToShort(types), VarToShort(filter),
                         keys.vt == VT_EMPTY ? nullptr : &keys);
}

IDispatch* CDatabaseAuto::CreateIteratorFromScript(IComponent* instance, BSTR script)
{
    const ComPtr<IComponent> iterator = CompCreate(CLASSID_OBJECTITERATOR);
    // The order matters: the iterator needs the database's name and the script before Execute
    // runs. The first step that fails skips the rest, and the local reference then gives the
    // iterator up.
    const bool executed = CompCopyPropertyAs(iterator.Get(), instance, OBJPROP_DATABASE, OBJPROP_NAME) &&
                          CompSetString(iterator.Get(), ITERPROP_SCRIPT, BstrText(script)) &&
                          CallOn(iterator.Get(), &IObjectIterator::Execute);
    // The script receives a reference of its own, so the iterator survives the release of the
    // local one.
    return executed ? ScriptObject(iterator.Get()) : nullptr;
}
