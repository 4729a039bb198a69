#include "framework/properties.h"

#include "support/ole_values.h"

namespace
{
constexpr COLORREF SYSTEM_COLOR_BIT = 0x80000000;
constexpr short HANDLE_KIND_VALUE = 1;

PropValue EmptyProp(VARTYPE type, WORD valueKind = VALUEKIND_PLAIN)
{
    PropValue record;
    PropValueInit(&record);
    record.kind = valueKind;
    record.value.vt = type;
    return record;
}

BOOL StoreAt(IComponent* object, WORD index, PropValue record)
{
    return object && index != INDEX_END && object->SetAt(ITEM_PROPERTY, index, &record);
}

BOOL StoreById(IComponent* object, PropId id, PropValue record)
{
    return object && object->SetById(ITEM_PROPERTY, id, &record);
}
} // namespace

void PropValueInit(PropValue* value)
{
    ZeroMemory(value, sizeof *value);
    VariantInit(&value->value);
}

PropValue ShortProp(short value)
{
    PropValue record = EmptyProp(VT_I2);
    record.value.iVal = value;
    return record;
}

PropValue LongProp(long value, WORD valueKind)
{
    PropValue record = EmptyProp(VT_I4, valueKind);
    record.value.lVal = value;
    return record;
}

PropValue BoolProp(bool value)
{
    PropValue record = EmptyProp(VT_BOOL);
    record.value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return record;
}

PropValue ObjectProp(IComponent* object, WORD itemFlags)
{
    PropValue record = EmptyProp(VT_UNKNOWN, VALUEKIND_OBJECT);
    record.flags = itemFlags;
    record.value.punkVal = object;
    return record;
}

long PropToLong(const PropValue& value)
{
    return value.value.vt == VT_I2 || value.value.vt == VT_BOOL ? value.value.iVal : value.value.lVal;
}

std::string PropToString(const PropValue& value)
{
    return value.value.vt == VT_BSTR ? BstrText(value.value.bstrVal) : std::string();
}

IComponent* PropToObject(const PropValue& value)
{
    const bool isObject = value.kind == VALUEKIND_OBJECT && value.value.vt == VT_UNKNOWN;
    return isObject ? static_cast<IComponent*>(value.value.punkVal) : nullptr;
}

WORD CompPropertyIndex(IComponent* object, PropId id)
{
    WORD index = INDEX_END;
    return object && object->FindById(ITEM_PROPERTY, id, &index) ? index : INDEX_END;
}

WORD CompPropertyIndexByName(IComponent* object, const char* name)
{
    WORD index = INDEX_END;
    return object && object->FindByName(ITEM_PROPERTY, name, &index) ? index : INDEX_END;
}

PropValue* CompPropertyAt(IComponent* object, WORD index)
{
    void* item = nullptr;
    if (!object || index == INDEX_END || !object->GetAt(ITEM_PROPERTY, index, &item))
        return nullptr;
    return static_cast<PropValue*>(item);
}

PropValue* CompProperty(IComponent* object, PropId id)
{
    void* item = nullptr;
    return object && object->GetById(ITEM_PROPERTY, id, &item) ? static_cast<PropValue*>(item) : nullptr;
}

BOOL CompGetString(IComponent* object, PropId id, std::string& text)
{
    return CompGetStringAt(object, CompPropertyIndex(object, id), text);
}

BOOL CompGetStringByName(IComponent* object, const char* name, std::string& text)
{
    return CompGetStringAt(object, CompPropertyIndexByName(object, name), text);
}

BOOL CompGetStringAt(IComponent* object, WORD index, std::string& text)
{
    const PropValue* record = CompPropertyAt(object, index);
    text = record ? PropToString(*record) : std::string();
    return record != nullptr;
}

BOOL CompSetString(IComponent* object, PropId id, std::string_view text)
{
    return CompSetStringAt(object, CompPropertyIndex(object, id), text);
}

BOOL CompSetStringByName(IComponent* object, const char* name, std::string_view text)
{
    return CompSetStringAt(object, CompPropertyIndexByName(object, name), text);
}

BOOL CompSetStringAt(IComponent* object, WORD index, std::string_view text)
{
    if (!object || index == INDEX_END)
        return FALSE;
    Bstr string = text.empty() ? Bstr() : MakeBstr(text);
    if (!string && !text.empty())
        return FALSE;

    PropValue record = EmptyProp(VT_BSTR, VALUEKIND_HANDED_OVER);
    record.value.bstrVal = string.Get();
    const BOOL result = object->SetAt(ITEM_PROPERTY, index, &record);

    // A hook can fail the write after the core has taken the text; the cleared mark then says so.
    if (result || !(record.kind & VALUEKIND_HANDED_OVER))
        string.Detach();
    return result;
}

BOOL CompSetName(IComponent* object, std::string_view name)
{
    return CompSetStringAt(object, PROPINDEX_NAME, name);
}

BOOL CompGetObject(IComponent* object, PropId id, IComponent** value)
{
    return CompGetObjectAt(object, CompPropertyIndex(object, id), value);
}

BOOL CompGetObjectByName(IComponent* object, const char* name, IComponent** value)
{
    return CompGetObjectAt(object, CompPropertyIndexByName(object, name), value);
}

BOOL CompGetObjectAt(IComponent* object, WORD index, IComponent** value)
{
    const PropValue* record = CompPropertyAt(object, index);
    *value = record ? PropToObject(*record) : nullptr;
    return *value != nullptr;
}

BOOL CompSetObject(IComponent* object, PropId id, IComponent* value)
{
    return CompSetObjectEx(object, id, value, ITEMFLAG_LINK);
}

BOOL CompSetObjectEx(IComponent* object, PropId id, IComponent* value, WORD itemFlags)
{
    return CompSetObjectAtEx(object, CompPropertyIndex(object, id), value, itemFlags);
}

BOOL CompSetObjectByName(IComponent* object, const char* name, IComponent* value)
{
    return CompSetObjectAt(object, CompPropertyIndexByName(object, name), value);
}

BOOL CompSetObjectAt(IComponent* object, WORD index, IComponent* value)
{
    return CompSetObjectAtEx(object, index, value, ITEMFLAG_LINK);
}

BOOL CompSetObjectAtEx(IComponent* object, WORD index, IComponent* value, WORD itemFlags)
{
    return StoreAt(object, index, ObjectProp(value, itemFlags));
}

BOOL CompGetLong(IComponent* object, PropId id, long* value)
{
    return CompGetLongAt(object, CompPropertyIndex(object, id), value);
}

BOOL CompGetLongAt(IComponent* object, WORD index, long* value)
{
    const PropValue* record = CompPropertyAt(object, index);
    if (record)
        *value = PropToLong(*record);
    return record != nullptr;
}

BOOL CompSetBool(IComponent* object, PropId id, const BOOL* value)
{
    return CompSetBoolAt(object, CompPropertyIndex(object, id), value);
}

BOOL CompSetBoolAt(IComponent* object, WORD index, const BOOL* value)
{
    return StoreAt(object, index, BoolProp(*value));
}

BOOL CompGetColor(IComponent* object, PropId id, COLORREF* color)
{
    return CompGetColorAt(object, CompPropertyIndex(object, id), color);
}

BOOL CompGetColorAt(IComponent* object, WORD index, COLORREF* color)
{
    long stored = 0;
    if (!CompGetLongAt(object, index, &stored))
        return FALSE;
    *color = stored & SYSTEM_COLOR_BIT ? GetSysColor(LOBYTE(stored)) : stored;
    return TRUE;
}

BOOL CompSetColor(IComponent* object, PropId id, COLORREF color)
{
    return CompSetColorAt(object, CompPropertyIndex(object, id), color);
}

BOOL CompSetColorAt(IComponent* object, WORD index, COLORREF color)
{
    return StoreAt(object, index, LongProp(static_cast<long>(color), VALUEKIND_COLOR));
}

BOOL CompReadShort(IComponent* object, PropId id, short* value)
{
    const PropValue* record = CompProperty(object, id);
    *value = record ? record->value.iVal : 0;
    return record != nullptr;
}

BOOL CompWriteShort(IComponent* object, PropId id, short value)
{
    return StoreById(object, id, ShortProp(value));
}

BOOL CompReadLong(IComponent* object, PropId id, long* value)
{
    const PropValue* record = CompProperty(object, id);
    *value = record ? PropToLong(*record) : 0;
    return record != nullptr;
}

BOOL CompWriteLong(IComponent* object, PropId id, long value)
{
    return StoreById(object, id, LongProp(value));
}

BOOL CompReadFloat(IComponent* object, PropId id, float* value)
{
    const PropValue* record = CompProperty(object, id);
    *value = record ? record->value.fltVal : 0;
    return record != nullptr;
}

BOOL CompWriteFloat(IComponent* object, PropId id, float value)
{
    PropValue record = EmptyProp(VT_R4);
    record.value.fltVal = value;
    return StoreById(object, id, record);
}

std::string CompString(IComponent* object, PropId id)
{
    std::string text;
    CompGetString(object, id, text);
    return text;
}

long CompLong(IComponent* object, PropId id, long fallback)
{
    CompGetLong(object, id, &fallback);
    return fallback;
}

short CompShort(IComponent* object, PropId id)
{
    short value = 0;
    CompReadShort(object, id, &value);
    return value;
}

IComponent* CompObject(IComponent* object, PropId id)
{
    IComponent* value = nullptr;
    CompGetObject(object, id, &value);
    return value;
}

BOOL CompWriteBool(IComponent* object, PropId id, bool value)
{
    return StoreById(object, id, BoolProp(value));
}

BOOL CompCopyProperty(IComponent* target, IComponent* source, PropId id)
{
    return CompCopyPropertyAs(target, source, id, id);
}

BOOL CompCopyPropertyAs(IComponent* target, IComponent* source, PropId targetId, PropId sourceId)
{
    const PropValue* record = CompProperty(source, sourceId);
    if (!record)
        return FALSE;

    // The target's hooks may write to the source, which would end the life of the record.
    const Variant value(record->value);
    return StoreById(target, targetId, {record->flags, record->kind, 0, value});
}

BOOL CompCopyProperties(IComponent* target, IComponent* source, const PropId* ids, WORD count)
{
    BOOL result = TRUE;
    for (WORD i = 0; i < count; ++i)
    {
        if (!CompCopyProperty(target, source, ids[i]))
            result = FALSE;
    }
    return result;
}

BOOL CompTestItemFlag(IComponent* object, UINT kind, WORD index)
{
    WORD flags = 0;
    if (!object || !object->GetItemFlags(kind, index, &flags))
        return FALSE;
    return !(flags & ITEMFLAG_HAS_VALUE) || (flags & ITEMFLAG_MARKED);
}

BOOL CompTestItemFlagById(IComponent* object, UINT kind, ULONG_PTR id)
{
    WORD index = 0;
    return object && object->FindById(kind, id, &index) && CompTestItemFlag(object, kind, index);
}

BOOL CompGetClassNumber(IComponent* object, short* number)
{
    *number = 0;
    if (!object || !(object->GetFlags() & OBJFLAG_HAS_CLASS_NUMBER))
        return FALSE;
    CompReadShort(object, OBJPROP_CLASS_NUMBER, number);
    return TRUE;
}

BOOL CompGetLinkedName(IComponent* object, std::string& name)
{
    IComponent* linked = nullptr;
    if (object)
        object->Op39(&linked);
    return CompGetStringAt(linked, PROPINDEX_NAME, name);
}

long CompGetHandleValue(IComponent* object)
{
    return CompShort(object, OBJPROP_HANDLE_KIND) == HANDLE_KIND_VALUE ? CompLong(object, OBJPROP_HANDLE_VALUE) : 0;
}

long CompGetObjectHandleValue(IComponent* object, PropId id)
{
    return CompGetHandleValue(CompObject(object, id));
}
