#include "dataobjs/server/object_result.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <span>

#include "dataobjs/server/command_text.h"
#include "framework/objects.h"
#include "framework/properties.h"
#include "include/dataobjs/server_object.h"

namespace
{
constexpr long ITEMS_PER_TRIPLE = 3;

// The server names a property by its place in the table of the object's kind.
constexpr PropId DIMENSION_PROPERTIES[] = {
    OBJPROP_NAME,    OBJPROP_DESCRIPTION,  0x20000001, 0x20000002, OBJPROP_DATABASE, 0x20000003,
    0x20000005,      0x20000004,           0x20000007, 0x20000008, 0x20000006,       0x20000009,
    0x2000000a,      0x2000000b,           0x2000000c, 0x2000000d, 0x2000000e,       0x2000000f,
    0x20000010,      0x20000011,           0x20000012, 0x20000013, 0x20000014,       0x20000015,
    0x20000016,      0x20000017,           0x20000018, 0x20000019, 0x2000001a,       0x2000001b,
    0x2000001c,      0x2000001d,           0x2000001e, 0x2000001f, 0x20000020,       OBJPROP_CLASS_NUMBER,
    SRVPROP_MEMBERS, SRVPROP_MEMBER_COUNT, 0x20000021, 0x20000022, 0x20000023};
constexpr PropId MEASURE_PROPERTIES[] = {
    OBJPROP_NAME, OBJPROP_DESCRIPTION,  0x20000001,      OBJPROP_DATABASE,     0x20000002, 0x20000003,
    0x20000004,   0x20000005,           0x20000006,      0x20000007,           0x20000008, 0x20000009,
    0x2000000a,   OBJPROP_CLASS_NUMBER, SRVPROP_MEMBERS, SRVPROP_MEMBER_COUNT, 0x20000035};
constexpr PropId FORMULA_PROPERTIES[] = {
    OBJPROP_NAME,    OBJPROP_DESCRIPTION,  0x20000001, 0x20000002, OBJPROP_DATABASE,
    0x20000003,      0x20000004,           0x20000005, 0x20000006, 0x20000007,
    0x20000008,      0x20000009,           0x2000000a, 0x2000000d, OBJPROP_CLASS_NUMBER,
    SRVPROP_MEMBERS, SRVPROP_MEMBER_COUNT, 0x20000035, 0x20000067, 0x2000000e};
constexpr PropId RELATION_PROPERTIES[] = {OBJPROP_NAME,     OBJPROP_DESCRIPTION,  0x20000001, 0x20000002,
                                          OBJPROP_DATABASE, 0x20000003,           0x20000004, 0x20000005,
                                          0x20000006,       0x20000007,           0x20000008, 0x20000009,
                                          0x2000000a,       OBJPROP_CLASS_NUMBER, 0x2000000d, 0x2000000e,
                                          SRVPROP_MEMBERS,  SRVPROP_MEMBER_COUNT, 0x20000035};

static_assert(std::size(DIMENSION_PROPERTIES) == 41 && std::size(MEASURE_PROPERTIES) == 17 &&
              std::size(FORMULA_PROPERTIES) == 20 && std::size(RELATION_PROPERTIES) == 19);

std::span<const PropId> PropertyTable(int kind)
{
    switch (kind)
    {
    case OBJKIND_DIMENSION:
        return DIMENSION_PROPERTIES;
    case OBJKIND_MEASURE:
        return MEASURE_PROPERTIES;
    case OBJKIND_FORMULA:
        return FORMULA_PROPERTIES;
    case OBJKIND_RELATION:
        return RELATION_PROPERTIES;
    default:
        return {};
    }
}

struct Triple
{
    long index = -1;
    long type = VT_EMPTY; // for a member: its position
    std::string text;
};

// An item that cannot be read is passed over, so that the following triples stay in step.
Triple NextTriple(CServerCommand& command)
{
    Triple triple;
    if (!command.NextLong(&triple.index))
        command.Skip();
    if (!command.NextLong(&triple.type))
        command.Skip();
    if (!command.NextText(triple.text))
        command.Skip();
    return triple;
}

// Of the types that the server does not send, a null and those of plain numbers keep their zero; any other, and any
// with flags, would be a pointer or worse, and a variant of it would break whoever copies it, so it holds no value.
bool IsPlainValue(VARTYPE type)
{
    constexpr VARTYPE plain[] = {VT_NULL, VT_R4,  VT_R8,  VT_CY, VT_DATE, VT_ERROR, VT_DECIMAL, VT_I1,
                                 VT_UI1,  VT_UI2, VT_UI4, VT_I8, VT_UI8,  VT_INT,   VT_UINT};
    return std::ranges::find(plain, type) != std::end(plain);
}

Variant ValueOf(const Triple& triple)
{
    Variant value;
    if (triple.type & ~static_cast<long>(VT_TYPEMASK))
        return value;
    value.vt = static_cast<VARTYPE>(triple.type);
    if (value.vt != VT_I2 && value.vt != VT_I4 && value.vt != VT_BSTR && value.vt != VT_BOOL && !IsPlainValue(value.vt))
        value.vt = VT_EMPTY;
    else if (value.vt == VT_I2)
        value.iVal = static_cast<short>(std::atol(triple.text.c_str()));
    else if (value.vt == VT_I4)
        value.lVal = std::atol(triple.text.c_str());
    else if (value.vt == VT_BSTR)
        value.bstrVal = TextToBstr(triple.text.c_str()).Detach();
    else if (value.vt == VT_BOOL)
        value.boolVal = triple.text.starts_with('T');
    return value;
}

// Hands the value over, which saves copying a dimension's many members.
void Store(IComponent* object, PropId id, Variant value)
{
    PropValue record{0, VALUEKIND_HANDED_OVER, 0, value};
    const BOOL stored = object->SetById(ITEM_PROPERTY, id, &record);
    if (stored || !(record.kind & VALUEKIND_HANDED_OVER))
        value.Detach();
}

// False when the number of members is beyond belief.
bool ReadProperties(CServerCommand& command, long triples, std::span<const PropId> table, IComponent* object,
                    bool keepName)
{
    SafeArray members;
    for (; triples > 0; --triples)
    {
        Triple triple = NextTriple(command);
        if (triple.index < 0 || triple.index >= std::ssize(table))
            continue;
        const PropId id = table[triple.index];
        if (id == SRVPROP_MEMBER_COUNT)
        {
            const long count = std::atol(triple.text.c_str());
            if (count < 0 || count > std::max<long>(triples, USHRT_MAX))
                return false;
            members.Reset(SafeArrayCreateVector(VT_BSTR, 0, count));
            CompWriteShort(object, id, static_cast<short>(count));
        }
        else if (id == SRVPROP_MEMBERS)
            SafeArrayPutElement(members.Get(), &triple.type, MakeBstr(triple.text).Get());
        else if (id != OBJPROP_NAME || !keepName)
            Store(object, id, ValueOf(triple));
    }
    if (members)
    {
        Variant value;
        value.vt = VT_ARRAY | VT_BSTR;
        value.parray = members.Detach();
        Store(object, SRVPROP_MEMBERS, std::move(value));
    }
    return true;
}
} // namespace

BOOL ObjectFromResult(CServerCommand& command, IComponent** object)
{
    long items = 0;
    if (!command.NextLong(&items) || items < ITEMS_PER_TRIPLE)
        return FALSE;
    const int kind = std::atoi(NextTriple(command).text.c_str());
    const std::span<const PropId> table = PropertyTable(kind);
    if (table.empty())
        return FALSE;
    const bool isNew = *object == nullptr;
    ComPtr<IComponent> target = isNew ? CompCreate(CLASSID_KIND_BASE + kind) : ComPtr<IComponent>::Share(*object);
    if (!target)
        return FALSE;

    CompWriteBool(target.Get(), SRVPROP_LOADED, true);
    if (!ReadProperties(command, items / ITEMS_PER_TRIPLE - 1, table, target.Get(), !isNew))
        return FALSE;
    if (isNew)
        *object = target.Detach();
    return TRUE;
}

ComPtr<IComponent> ObjectFromResult(CServerCommand& command)
{
    ComPtr<IComponent> object;
    ObjectFromResult(command, object.Put());
    return object;
}

BOOL ForEachObjectInResult(CServerCommand& command, const std::function<void(IComponent*)>& take)
{
    BOOL result = TRUE;
    while (command.SeekTag(TAG_OBJECT))
    {
        if (const ComPtr<IComponent> object = ObjectFromResult(command))
            take(object.Get());
        else
            result = Fail(MSG_CANNOT_BUILD_OBJECT, 193);
    }
    return result;
}
