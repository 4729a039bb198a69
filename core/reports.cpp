// Turns the numbers of an error report into an entry of the error stack.
#include <optional>

#include "include/vncore_unchecked.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnlocale/vnlocale.h"
#include "support/handles.h"
#include "support/scope.h"

namespace
{

constexpr char MESSAGE_LIBRARY[] = "VNCORER";
constexpr char POOL_LIBRARY[] = "VNPOOL32.DLL";

struct Source
{
    HINSTANCE operationNames; // also the pool's own messages
    HINSTANCE moduleNames;
    WORD messageOffset; // where its texts start in the message library
};

Source SourceIn(HINSTANCE library, WORD messageOffset)
{
    return {library, library, messageOffset};
}

std::optional<Source> SourceOf(short kind)
{
    switch (kind)
    {
    case DMERR_POOL:
        return Source{GetModuleHandleA(POOL_LIBRARY), BDM_GetBDMInstance(), 0};
    case DMERR_CORE:
        return SourceIn(BDM_GetBDMInstance(), 0);
    case DMERR_SERVICES:
        return SourceIn(BDM_GetVDMInstance(), 1024);
    case DMERR_MODEL:
        return SourceIn(BDM_GetEDMInstance(), 2048);
    case DMERR_CONTEXT:
        return SourceIn(BDM_GetVDCInstance(), 2560);
    case DMERR_GRID:
        return SourceIn(BDM_GetDDMInstance(), 3072);
    default:
        return std::nullopt;
    }
}

void LoadText(HINSTANCE library, UINT id, char* buffer, int size)
{
    buffer[0] = '\0';
    if (library)
        LoadStringA(library, LOWORD(id), buffer, size);
    buffer[size - 1] = '\0';
}

} // namespace

short WINAPI BDM_Error(short kind, WORD message, WORD module, DMERR_LOCATION location, LONG severity, LONG flags)
{
    const std::optional<Source> known = SourceOf(kind);
    if (known && !known->operationNames)
        return 0;
    const Source source = known.value_or(Source{});
    if (kind == DMERR_POOL)
        severity = DMSEV_INTERNAL;

    char moduleName[EH_MAX_MODULE + 1];
    LoadText(source.moduleNames, module, moduleName, sizeof moduleName);

    char text[EH_MAX_TEXT];
    if (severity == DMSEV_INTERNAL)
        LoadText(source.operationNames, message, text, sizeof text);
    else
        BDM_LoadString(message + source.messageOffset, text, sizeof text);

    EH_StackPush(nullptr, text, moduleName, location, severity, flags);
    return 0;
}

short WINAPI BDM_LoadString(UINT id, char* buffer, WORD size)
{
    if (size == 0)
        return 0;
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const ScopeExit restoreMode([errorMode] { SetErrorMode(errorMode); });
    const OwnedModule library(INTGetLibHandle(MESSAGE_LIBRARY));
    LoadText(library.Get(), id, buffer, size);
    return 0;
}
