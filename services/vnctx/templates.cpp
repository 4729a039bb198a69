#include "services/vnctx/templates.h"

#include <string>

#include "include/vnctx.h"
#include "include/vnsrv_unchecked.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/module.h"
#include "support/server_text.h"
#include "support/text.h"

namespace
{

constexpr dm::Reporter report{DMMODULE_CONTEXT};

// The templates know %s, %d and %ld. A text between apostrophes is escaped; a bare one is command text.
std::string Fill(std::string_view pattern, va_list arguments)
{
    std::string command;
    for (size_t mark; (mark = pattern.find('%')) != std::string_view::npos;)
    {
        const size_t letter = pattern.find_first_of("sd", mark);
        command += pattern.substr(0, mark);
        if (pattern[letter] == 'd')
        {
            command += std::to_string(va_arg(arguments, int));
        }
        else
        {
            const std::string_view text = TextOrEmpty(va_arg(arguments, const char*));
            command += command.ends_with('\'') ? EscapeForServer(text) : std::string(text);
        }
        pattern.remove_prefix(letter + 1);
    }
    return command.append(pattern);
}

std::string Compose(UINT id, va_list arguments)
{
    return Fill(LoadResourceString(BDM_GetVDCInstance(), id), arguments);
}

// On failure the script stays as it was.
bool Append(DMRec* script, const std::string& command, size_t longestEscaped = SIZE_MAX)
{
    const LONG lines = BDM_TextGetCount(script);
    if (EscapeForServer(command).size() <= longestEscaped && BDM_ScriptInsertStr(script, -1, command.c_str(), 0) == 0)
        return true;
    // A command that had to be cut must not stay behind and be sent.
    if (BDM_TextGetCount(script) > lines)
        BDM_TextDelete(script, lines, -1);
    report.Internal(DMOP_SCRIPT_INSERT_STR, 15111);
    return false;
}

LONG FailureValue(UINT id)
{
    switch (id)
    {
    case IDS_EXTRACT_REPLACE:
    case IDS_GET_NTH:
        return 0;
    case IDS_GET_COUNT:
    case IDS_LOOKUP:
    case IDS_LOOKUP_SUBSET:
        return -1;
    default:
        return -2;
    }
}

void ReadResult(const DMRec* response, bool allValues, LONG* result)
{
    const DMRec* const values = VDM_RESPONSEGETDATA(response);
    const LONG available = values ? BDM_DataListGetCount(values) : 0;
    const LONG count = allValues ? available : std::min(available, 1L);
    for (LONG index = 0; index < count; ++index)
    {
        DM_DATA value{};
        BDM_DataListGetNth(values, index, &value);
        result[index] = DM_PDataToLong(&value);
    }
    if (allValues || count == 0)
        result[count] = 0;
}

void Run(DMRec* database, UINT id, LONG* result, va_list arguments)
{
    if (id < IDS_FIRST_IMMEDIATE)
    {
        // A line that cannot be sent would stay pending, and fail every later transmission of the task.
        Append(VDM_GETDEFERREDSCRIPT(database->Slot()), Compose(id, arguments), VDM_LONGEST_LINE);
        return;
    }

    dm::OwnedRecord script(VDC_COMPOSESCRIPT(nullptr, database->heap, id, arguments));
    if (!script)
        return;
    const dm::ErrorCounter errors;
    const dm::OwnedRecord transmission = vdm::SendPrivately(database, std::move(script));
    if (!transmission)
    {
        report.Internal(VDMOP_XMIT_CREATE, 15112, DMERR_SERVICES);
        return;
    }
    VDM_XMITWAIT(transmission.get());
    // A reply that could not be read must not pass for the value 0.
    if (result && errors.Added() == 0)
        ReadResult(VDM_XMITGETRESPONSE(transmission.get()), id == IDS_GET_RANGE, result);
}

} // namespace

LONG RunTemplate(UINT id, LONG* result, ...)
{
    const dm::ErrorCounter errors;
    if (result)
        *result = FailureValue(id);
    if (DMRec* const database = BDM_IsObj(VDC_WSGetID()))
    {
        va_list arguments;
        va_start(arguments, result);
        Run(database, id, result, arguments);
        va_end(arguments);
    }
    return errors.Added();
}

DMRec* WINAPI VDC_COMPOSESCRIPT(DMRec* script, DM_HANDLE heap, UINT templateId, va_list arguments)
{
    const std::string command = Compose(templateId, arguments);
    if (script)
        return Append(script, command) ? script : nullptr;

    DMRec* const created = BDM_ScriptCreate(command.c_str(), 0, heap, 0, 0, 0);
    if (!created)
        report.Internal(DMOP_SCRIPT_CREATE, 15110);
    return created;
}

LONG WINAPI VDC_ScriptExec(DMRec* script, DMRec* given, DM_HANDLE heap)
{
    const dm::ErrorCounter errors;
    const DMRec* const databases = BDM_ClassGetDir(script->Slot(), DMCLASS_DB, DMSL_OBJLIST);
    if (!databases || BDM_HandleListGetCount(databases) == 0)
        return 0;

    const dm::OwnedRecord transmission(
        VDM_XMITCREATE(BDM_HandleListGetNth(databases, 0), script, nullptr, 0, BDM_ObjDecodeHeap(heap), given, TRUE));
    if (transmission)
        VDM_XMITWAIT(transmission.get());
    else
        report.Internal(VDMOP_XMIT_CREATE, 15300, DMERR_SERVICES);
    return errors.Added();
}

DM_HANDLE WINAPI VDC_WSGetID()
{
    const DM_HANDLE task = DM_TaskLookup();
    return task != 0 && VDM_GETCTRLPTR(dm::SlotOf(task))->dbObject ? DM_ClassGetNth(task, DMCLASS_DB, DMSL_OBJLIST, 0)
                                                                   : 0;
}
