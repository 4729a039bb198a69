// The pieces from which the model and grid libraries put their scripts together.
#include "services/vnsrv/commands.h"
#include "support/text.h"

using namespace vdm;

namespace
{

constexpr char CONTINUED[] = " -";

short AppendLine(DM_HANDLE script, const std::string& line, DMERR_LOCATION location)
{
    const dm::ErrorCounter errors;
    InsertLine(BDM_IsScript(script), -1, line, location);
    return errors.Added();
}

} // namespace

short WINAPI VDM_INSERTACROSS(DM_HANDLE script)
{
    return AppendLine(script, Keyword(IDS_ACROSS) + CONTINUED, 11250);
}

short WINAPI VDM_INSERTDOWN(DM_HANDLE script)
{
    return AppendLine(script, Keyword(IDS_DOWN) + CONTINUED, 11251);
}

short WINAPI VDM_INSERTFETCH(DM_HANDLE script)
{
    return AppendLine(script, Keyword(IDS_FETCH) + CONTINUED, 11252);
}

short WINAPI VDM_INSERTFETCHSEPARATOR(DM_HANDLE script)
{
    return AppendLine(script, Keyword(IDS_FETCH) + CONTINUED + '1', 11253);
}

short WINAPI VDM_INSERTLABELED(DM_HANDLE script)
{
    return AppendLine(script, Keyword(IDS_LABELED) + CONTINUED, 11254);
}

short WINAPI VDM_INSERTSTATFIRST(DM_HANDLE script, const DMRec* dimension)
{
    return AppendLine(script, Command(IDS_STATFIRST, {CharactersOf(dimension)}), 11255);
}

short WINAPI VDM_LIMITDIMSTR(DM_HANDLE script, const DMRec* dimension, int kind)
{
    constexpr UINT templates[] = {IDS_LIMIT_TO, IDS_LIMIT_ALL, IDS_LIMIT_ADD};
    if (kind < VDMLIMIT_TO || kind > VDMLIMIT_ADD)
        return report.Argument(DMMSG_BAD_LIST_TYPE, 11257);
    return AppendLine(script, Command(templates[kind], {CharactersOf(dimension)}), 11256);
}

short WINAPI VDM_CALLSTATPROG(DM_HANDLE script, const char* name, const char* secondName, LONG number)
{
    const std::string call =
        Command(IDS_CALL_STATUS_PROGRAM,
                {EscapeForServer(TextOrEmpty(name)), EscapeForServer(TextOrEmpty(secondName)), std::to_string(number)});
    return AppendLine(script, call, 11200);
}

DMRec* WINAPI VDM_SELTEXT(const DMRec* definition, const DMRec* object, const char* secondName, LONG number,
                          const DMRec* before, const DMRec* after, DM_HANDLE heap)
{
    dm::OwnedRecord script = MakeScript("", heap, 11220);
    if (!script || VDM_CALLSTATPROG(script->self, CharactersOf(object), secondName, number) != 0)
        return nullptr;
    const auto insert = [&](const DMRec* text, LONG position, DMERR_LOCATION location) {
        return !text || InsertText(script.get(), position, text, location);
    };
    return insert(definition, 0, 11221) && insert(before, 0, 11223) && insert(after, -1, 11225) ? script.release()
                                                                                                : nullptr;
}

short WINAPI VDM_CONSTRUCTDIMLIST(char* buffer, const DMRec* dimensions, LONG first, WORD room)
{
    const dm::ErrorCounter errors;
    std::string list = " <";
    for (LONG index = first; index < BDM_HandleListGetCount(dimensions); ++index)
    {
        const DM_HANDLE name = DM_ObjGetName(dm::HandleOf(BDM_HandleListGetNth(dimensions, index)), DMSL_SHORT);
        list += index == first ? "" : ",";
        list += CharactersOf(BDM_IsTextLine(name));
    }
    list += "> ";

    if (!CopyText(list, buffer, room))
    {
        CopyText("", buffer, room);
        report.Argument(DMMSG_BAD_WIDTH, 11210);
    }
    return errors.Added();
}
