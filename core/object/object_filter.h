// The test by class, flags and `info` word that the queries over classes and heaps share.
#pragma once

#include "include/vncore_records.h"

namespace core
{

// No query can ask for tasks, so that class stands for all, as 0 does.
constexpr int ClassOrAny(int objClass)
{
    return objClass == DMCLASS_TASK ? DMCLASS_BASE : objClass;
}

struct ObjectFilter
{
    int objClass = DMCLASS_BASE;
    WORD flagValue = 0;
    WORD flagMask = 0;
    WORD infoValue = 0;
    WORD infoMask = 0;

    // `usableFlags` are those that the query lets its caller ask about.
    static ObjectFilter ByFlags(int objClass, WORD value, WORD mask, WORD usableFlags)
    {
        const WORD usedMask = mask & usableFlags;
        return {ClassOrAny(objClass), static_cast<WORD>(value & usedMask), usedMask};
    }

    // What `info` means depends on the class, so it is only looked at within one.
    ObjectFilter WithInfo(WORD value, WORD mask) const
    {
        return objClass == DMCLASS_BASE || mask == 0 ? *this : ObjectFilter{objClass, flagValue, flagMask, value, mask};
    }

    bool operator()(const DMRec* record) const
    {
        return record && record->IsLive() && (objClass == DMCLASS_BASE || record->Class() == objClass) &&
               (record->classFlags & flagMask) == flagValue && (record->info & infoMask) == infoValue;
    }
};

} // namespace core
