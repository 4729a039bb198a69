// The entries of the library: each names its template and puts the arguments in the server's order.
#include <string>

#include "include/vncore_unchecked.h"
#include "include/vnctx.h"
#include "services/vnctx/templates.h"

namespace
{

constexpr int COMBINE_OR = 0;
constexpr int COMBINE_AND = 1;

LONG LastOf(LONG first, LONG count)
{
    return static_cast<LONG>(first + (count - 1LL));
}

template <typename... Arguments>
LONG ValueOf(UINT id, Arguments... arguments)
{
    LONG value = 0;
    RunTemplate(id, &value, arguments...);
    return value;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processEnding)
{
    if (reason == DLL_PROCESS_ATTACH)
        BDM_RegisterVDC(instance, 0, 0, 0);
    else if (reason == DLL_PROCESS_DETACH && !processEnding)
        BDM_RegisterVDC(nullptr, 0, 0, 0);
    return TRUE;
}

// The exit procedure of the 16-bit library, which keeps its ordinal.
extern "C" int WINAPI WEP(int)
{
    return 1;
}

LONG WINAPI VDC_ContextCreate(const char* context)
{
    return RunTemplate(IDS_CREATE, nullptr, context);
}

LONG WINAPI VDC_ContextDiscard(const char* context)
{
    return RunTemplate(IDS_DISCARD, nullptr, context);
}

LONG WINAPI VDC_ContextDrop(const char* context, const char* dimension)
{
    return RunTemplate(IDS_DROP, nullptr, context, dimension);
}

LONG WINAPI VDC_ContextSave(const char* context, const char* dimension)
{
    return RunTemplate(IDS_SAVE, nullptr, context, dimension);
}

LONG WINAPI VDC_ContextStatusCreate(const char* context, const char* dimension)
{
    const LONG errors = VDC_ContextCreate(context);
    return errors != 0 ? errors : RunTemplate(IDS_EMPTY_STATUS, nullptr, context, dimension);
}

LONG WINAPI VDC_ContextStatusDelete(const char* context, const char* dimension, LONG first, LONG count)
{
    return RunTemplate(IDS_DELETE, nullptr, context, dimension, first, LastOf(first, count));
}

LONG WINAPI VDC_ContextStatusInsert(const char* context, const char* dimension, LONG position, const LONG* values)
{
    std::string list;
    for (; values && *values != 0; ++values)
        list.append(list.empty() ? "" : ",").append(std::to_string(*values));
    return RunTemplate(IDS_INSERT, nullptr, context, dimension, position, list.c_str());
}

LONG WINAPI VDC_ContextStatusReplace(const char* context, const char* dimension, LONG position, LONG value)
{
    return RunTemplate(IDS_REPLACE, nullptr, context, dimension, position, value);
}

LONG WINAPI VDC_ContextStatusSelectAll(const char* context, const char* dimension)
{
    return RunTemplate(IDS_SELECT_ALL, nullptr, context, dimension);
}

LONG WINAPI VDC_StackPush(const char* dimension)
{
    return RunTemplate(IDS_PUSH, nullptr, dimension);
}

LONG WINAPI VDC_StackPop(const char* dimension)
{
    return RunTemplate(IDS_POP, nullptr, dimension);
}

LONG WINAPI VDC_ContextStatusAnd(const char* context, const char* dimension, const char* target, const char* other,
                                 LONG* result)
{
    return RunTemplate(IDS_AND, result, context, dimension, other, target, COMBINE_AND);
}

LONG WINAPI VDC_CONTEXTSTATUSOR(const char* context, const char* dimension, const char* target, const char* other,
                                LONG* result)
{
    return RunTemplate(IDS_OR, result, context, dimension, other, target, COMBINE_OR);
}

LONG WINAPI VDC_ContextStatusCopy(const char* context, const char* dimension, const char* target)
{
    return RunTemplate(IDS_COPY, nullptr, context, dimension, target);
}

LONG WINAPI VDC_ContextStatusExtract(const char* context, const char* dimension, LONG first, LONG count)
{
    return RunTemplate(IDS_EXTRACT, nullptr, context, dimension, first, LastOf(first, count));
}

LONG WINAPI VDC_ContextStatusExtractSave(const char* context, const char* dimension, LONG first, LONG count,
                                         const char* target)
{
    return RunTemplate(IDS_EXTRACT_SAVE, nullptr, context, dimension, first, LastOf(first, count), target);
}

LONG WINAPI VDC_ContextStatusExtractReplace(const char* context, const char* dimension, LONG first, LONG count,
                                            const char* target)
{
    return ValueOf(IDS_EXTRACT_REPLACE, context, target, dimension, first, LastOf(first, count));
}

LONG WINAPI VDC_ContextStatusGetCount(const char* context, const char* dimension)
{
    return ValueOf(IDS_GET_COUNT, context, dimension);
}

LONG WINAPI VDC_ContextStatusGetNth(const char* context, const char* dimension, LONG position)
{
    return ValueOf(IDS_GET_NTH, context, dimension, position);
}

LONG WINAPI VDC_ContextStatusGetRange(const char* context, const char* dimension, LONG first, LONG last, LONG* values)
{
    return RunTemplate(IDS_GET_RANGE, values, context, dimension, first, last);
}

LONG WINAPI VDC_ContextStatusLookup(const char* context, const char* dimension, LONG value)
{
    return ValueOf(IDS_LOOKUP, context, dimension, value);
}

LONG WINAPI VDC_ContextStatusLookupSubset(const char* context, const char* dimension, LONG first, LONG count,
                                          const char* target)
{
    return ValueOf(IDS_LOOKUP_SUBSET, context, target, dimension, first, LastOf(first, count));
}

LONG WINAPI VDC_ContextStatusExtractLocate(LONG, LONG, LONG, LONG, LONG, LONG)
{
    return VDC_UNSUPPORTED;
}

LONG WINAPI VDC_ContextStatusSelectNone(const char*, const char*)
{
    return VDC_UNSUPPORTED;
}

LONG WINAPI VDC_ContextStatusToScript(LONG, LONG, LONG, LONG)
{
    return VDC_UNSUPPORTED;
}
