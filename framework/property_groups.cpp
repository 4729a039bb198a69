// Rectangles and quadruples: a group property and the four values that follow it in the table.
#include "framework/properties.h"

namespace
{
constexpr LONG RECT::*FIELDS[] = {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom};

BOOL GetGroup(IComponent* object, WORD group, VARTYPE type, RECT* quad)
{
    if (group == INDEX_END)
        return FALSE;
    WORD index = group;
    for (const auto field : FIELDS)
    {
        const PropValue* record = CompPropertyAt(object, ++index);
        if (!record)
            return FALSE;
        quad->*field = type == VT_I2 ? record->value.iVal : PropToLong(*record);
    }
    return TRUE;
}

BOOL SetGroup(IComponent* object, WORD group, VARTYPE type, const RECT* quad)
{
    if (!object || group == INDEX_END)
        return FALSE;
    BOOL result = TRUE;
    WORD index = group;
    for (const auto field : FIELDS)
    {
        PropValue record = type == VT_I2 ? ShortProp(static_cast<short>(quad->*field)) : LongProp(quad->*field);
        if (!object->SetAt(ITEM_PROPERTY, ++index, &record))
            result = FALSE;
    }
    return result;
}
} // namespace

BOOL CompGetRectAt(IComponent* object, WORD group, RECT* rect)
{
    if (!GetGroup(object, group, VT_I2, rect))
        return FALSE;
    rect->right += rect->left;
    rect->bottom += rect->top;
    return TRUE;
}

BOOL CompSetRectAt(IComponent* object, WORD group, const RECT* rect)
{
    const RECT stored{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    return SetGroup(object, group, VT_I2, &stored);
}

BOOL CompGetQuad16At(IComponent* object, WORD group, RECT* quad)
{
    return GetGroup(object, group, VT_I2, quad);
}

BOOL CompSetQuad16At(IComponent* object, WORD group, const RECT* quad)
{
    return SetGroup(object, group, VT_I2, quad);
}

BOOL CompGetQuad32At(IComponent* object, WORD group, RECT* quad)
{
    return GetGroup(object, group, VT_I4, quad);
}

BOOL CompSetQuad32At(IComponent* object, WORD group, const RECT* quad)
{
    return SetGroup(object, group, VT_I4, quad);
}

BOOL CompGetRect(IComponent* object, PropId group, RECT* rect)
{
    return CompGetRectAt(object, CompPropertyIndex(object, group), rect);
}

BOOL CompSetRect(IComponent* object, PropId group, const RECT* rect)
{
    return CompSetRectAt(object, CompPropertyIndex(object, group), rect);
}

BOOL CompGetQuad16(IComponent* object, PropId group, RECT* quad)
{
    return CompGetQuad16At(object, CompPropertyIndex(object, group), quad);
}

BOOL CompSetQuad16(IComponent* object, PropId group, const RECT* quad)
{
    return CompSetQuad16At(object, CompPropertyIndex(object, group), quad);
}

BOOL CompGetQuad32(IComponent* object, PropId group, RECT* quad)
{
    return CompGetQuad32At(object, CompPropertyIndex(object, group), quad);
}

BOOL CompSetQuad32(IComponent* object, PropId group, const RECT* quad)
{
    return CompSetQuad32At(object, CompPropertyIndex(object, group), quad);
}
