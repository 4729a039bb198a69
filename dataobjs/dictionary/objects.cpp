// Fetching data objects by name. Dimensions are kept as children of their databases; of the others only the last is.

#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dictionary/messages.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/object_result.h"
#include "dataobjs/server/programs.h"
#include "include/dataobjs/dimension.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_NO_NAMES_GIVEN = 2089;

bool IsDimension(IComponent* object)
{
    return CompShort(object, OBJPROP_CLASS_NUMBER) == OBJKIND_DIMENSION;
}
} // namespace

IComponent* CDataDictionary::FetchObject(const char* name)
{
    if (!name || !*name)
        return nullptr;
    if (IComponent* cached = FindCachedObject(name))
        return cached;

    CServerCommand command;
    if (!CmdObjGetProps(name, command))
    {
        PushErrorArgs(MSG_CANNOT_FETCH_OBJECT, 180, name);
        return nullptr;
    }
    const ComPtr<IComponent> object = command.SeekTag(TAG_OBJECT) ? ObjectFromResult(command) : nullptr;
    if (object)
        CacheObject(object.Get());
    else
        PushError(MSG_CANNOT_BUILD_OBJECT, 181);
    return object.Get();
}

BOOL CDataDictionary::FetchObjects(WORD count, IComponent* target, const char* const* names)
{
    if (!target)
        return Fail(MSG_NO_OBJECT_GIVEN, 190);
    if (count == 0 || !names)
        return Fail(MSG_NO_NAMES_GIVEN, 191);

    std::vector<std::string> missing;
    for (const char* name : std::span(names, count))
    {
        if (IComponent* cached = FindCachedObject(name))
            CompAddChildLink(target, cached);
        else
            missing.emplace_back(TextOrEmpty(name));
    }
    if (missing.empty())
        return TRUE;

    CServerCommand command;
    if (!CmdObjGetRarizad(missing, command))
        return FailWith(MSG_CANNOT_FETCH_OBJECT, 192, JoinTexts(missing, ", "));
    return ForEachObjectInResult(command, [&](IComponent* object) {
        if (IsDimension(object))
        {
            CacheObject(object);
            CompAddChildLink(target, object);
        }
        else
            CompAddChild(target, object);
    });
}

IComponent* CDataDictionary::FindCachedObject(const char* name)
{
    IComponent* object = nullptr;
    if (TextOrEmpty(name) == MEASURE_DIMENSION_NAME)
        return CompFindChild(this, name, &object) ? object : nullptr;
    for (IComponent* database : CompChildren(DatabaseList()))
    {
        if (CompLong(database, DBPROP_ATTACHED) && CompFindChild(database, name, &object))
            return object;
    }
    return nullptr;
}

void CDataDictionary::CacheObject(IComponent* object)
{
    if (!IsDimension(object))
    {
        m_heldObject = ComPtr<IComponent>::Share(object);
        return;
    }
    IComponent* owner = this;
    if (CompString(object, OBJPROP_NAME) != MEASURE_DIMENSION_NAME)
        CompFindChild(DatabaseList(), CompString(object, OBJPROP_DATABASE).c_str(), &owner);
    if (!CompAddChild(owner, object))
        m_strayDimensions.push_back(ComPtr<IComponent>::Share(object));
}
