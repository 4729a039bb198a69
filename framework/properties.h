// Typed access to an object's properties: by id, by name, or at an index. Every form ends in the object's own GetAt
// or SetAt, so its hooks run. All answer nonzero for success, take a null object as a failure, and push no error.
#pragma once

#include <string>
#include <string_view>

#include "include/component.h"

void PropValueInit(PropValue* value);

// A record to write, of a value that owns nothing. `object` is the one exception, and the record only borrows it.
PropValue ShortProp(short value);
PropValue LongProp(long value, WORD valueKind = VALUEKIND_PLAIN);
PropValue BoolProp(bool value);
PropValue ObjectProp(IComponent* object, WORD itemFlags = ITEMFLAG_LINK);

// What a record holds: 16-bit numbers and flags are sign-extended; a value of another type gives "" or null.
long PropToLong(const PropValue& value);
std::string PropToString(const PropValue& value);
IComponent* PropToObject(const PropValue& value);

// The index of a property; INDEX_END, at which every access fails, when the object has none such.
WORD CompPropertyIndex(IComponent* object, PropId id);
WORD CompPropertyIndexByName(IComponent* object, const char* name);

// The record that a read hands out, lent until the next read or write; null when the read fails.
PropValue* CompPropertyAt(IComponent* object, WORD index);
PropValue* CompProperty(IComponent* object, PropId id);

// The text is emptied first, and stays empty for a value that is no text.
BOOL CompGetString(IComponent* object, PropId id, std::string& text);
BOOL CompGetStringByName(IComponent* object, const char* name, std::string& text);
BOOL CompGetStringAt(IComponent* object, WORD index, std::string& text);
BOOL CompSetString(IComponent* object, PropId id, std::string_view text);
BOOL CompSetStringByName(IComponent* object, const char* name, std::string_view text);
BOOL CompSetStringAt(IComponent* object, WORD index, std::string_view text);
BOOL CompSetName(IComponent* object, std::string_view name);

// The getters lend, and fail when the property holds no object. The setters store a link, unless given other item
// flags: without ITEMFLAG_LINK the holder becomes the value's owner.
BOOL CompGetObject(IComponent* object, PropId id, IComponent** value);
BOOL CompGetObjectByName(IComponent* object, const char* name, IComponent** value);
BOOL CompGetObjectAt(IComponent* object, WORD index, IComponent** value);
BOOL CompSetObject(IComponent* object, PropId id, IComponent* value);
BOOL CompSetObjectEx(IComponent* object, PropId id, IComponent* value, WORD itemFlags);
BOOL CompSetObjectByName(IComponent* object, const char* name, IComponent* value);
BOOL CompSetObjectAt(IComponent* object, WORD index, IComponent* value);
BOOL CompSetObjectAtEx(IComponent* object, WORD index, IComponent* value, WORD itemFlags);

// A failure leaves the output as it was.
BOOL CompGetLong(IComponent* object, PropId id, long* value);
BOOL CompGetLongAt(IComponent* object, WORD index, long* value);
BOOL CompSetBool(IComponent* object, PropId id, const BOOL* value);
BOOL CompSetBoolAt(IComponent* object, WORD index, const BOOL* value);

// A stored colour with bit 31 set names a system colour; the getters resolve it.
BOOL CompGetColor(IComponent* object, PropId id, COLORREF* color);
BOOL CompGetColorAt(IComponent* object, WORD index, COLORREF* color);
BOOL CompSetColor(IComponent* object, PropId id, COLORREF color);
BOOL CompSetColorAt(IComponent* object, WORD index, COLORREF color);

// These leave the search to the core. A failed read sets the output to 0.
BOOL CompReadShort(IComponent* object, PropId id, short* value);
BOOL CompWriteShort(IComponent* object, PropId id, short value);
BOOL CompReadLong(IComponent* object, PropId id, long* value);
BOOL CompWriteLong(IComponent* object, PropId id, long value);
BOOL CompReadFloat(IComponent* object, PropId id, float* value);
BOOL CompWriteFloat(IComponent* object, PropId id, float value);

// For callers to whom a failed read is just an empty value.
std::string CompString(IComponent* object, PropId id);
long CompLong(IComponent* object, PropId id, long fallback = 0);
short CompShort(IComponent* object, PropId id);
IComponent* CompObject(IComponent* object, PropId id);
BOOL CompWriteBool(IComponent* object, PropId id, bool value);

// A group property is followed in the table by its four values. A rectangle is stored as x, y, width and height;
// a quadruple as the four fields stand.
BOOL CompGetRect(IComponent* object, PropId group, RECT* rect);
BOOL CompGetRectAt(IComponent* object, WORD group, RECT* rect);
BOOL CompSetRect(IComponent* object, PropId group, const RECT* rect);
BOOL CompSetRectAt(IComponent* object, WORD group, const RECT* rect);
BOOL CompGetQuad16(IComponent* object, PropId group, RECT* quad);
BOOL CompGetQuad16At(IComponent* object, WORD group, RECT* quad);
BOOL CompSetQuad16(IComponent* object, PropId group, const RECT* quad);
BOOL CompSetQuad16At(IComponent* object, WORD group, const RECT* quad);
BOOL CompGetQuad32(IComponent* object, PropId group, RECT* quad);
BOOL CompGetQuad32At(IComponent* object, WORD group, RECT* quad);
BOOL CompSetQuad32(IComponent* object, PropId group, const RECT* quad);
BOOL CompSetQuad32At(IComponent* object, WORD group, const RECT* quad);

BOOL CompCopyProperty(IComponent* target, IComponent* source, PropId id);
BOOL CompCopyPropertyAs(IComponent* target, IComponent* source, PropId targetId, PropId sourceId);

// Tries every id, and succeeds when all were copied.
BOOL CompCopyProperties(IComponent* target, IComponent* source, const PropId* ids, WORD count);

// True unless the item holds a value of its own that is not ITEMFLAG_MARKED.
BOOL CompTestItemFlag(IComponent* object, UINT kind, WORD index);
BOOL CompTestItemFlagById(IComponent* object, UINT kind, ULONG_PTR id);

// Fails for an object without OBJFLAG_HAS_CLASS_NUMBER.
BOOL CompGetClassNumber(IComponent* object, short* number);

// The name of the object that Op39 hands out.
BOOL CompGetLinkedName(IComponent* object, std::string& name);

// OBJPROP_HANDLE_VALUE when OBJPROP_HANDLE_KIND is 1, else 0: of the object, or of the one in its property.
long CompGetHandleValue(IComponent* object);
long CompGetObjectHandleValue(IComponent* object, PropId id);
