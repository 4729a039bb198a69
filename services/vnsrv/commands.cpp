#include "services/vnsrv/commands.h"

#include "standins/vnvalue/vnvalue.h"
#include "support/module.h"

namespace vdm
{

std::string Keyword(UINT id)
{
    return LoadResourceString(BDM_GetVDMInstance(), id);
}

std::string Command(UINT id, std::initializer_list<std::string_view> arguments)
{
    std::string command = Keyword(id);
    size_t mark = 0;
    for (const std::string_view argument : arguments)
    {
        mark = command.find('%', mark);
        if (mark == std::string::npos)
            break;
        command.replace(mark, command.find_first_of("sd", mark) + 1 - mark, argument);
        mark += argument.size();
    }
    return command;
}

const char* CharactersOf(const DMRec* record)
{
    const char* const characters = record ? dm::DataOf<const char>(record) : nullptr;
    return characters ? characters : "";
}

std::vector<std::string_view> LinesOf(const DMRec* text)
{
    std::vector<std::string_view> lines(text ? BDM_TextGetCount(text) : 0);
    for (size_t index = 0; index < lines.size(); ++index)
        lines[index] = CharactersOf(BDM_TextGetTextLine(text, static_cast<LONG>(index)));
    return lines;
}

dm::OwnedRecord MakeScript(const std::string& text, DM_HANDLE heap, DMERR_LOCATION location, DM_OPERATION reportedAs)
{
    dm::OwnedRecord script(BDM_ScriptCreate(text.empty() ? nullptr : text.c_str(), 0, heap, 0, 0, 0));
    if (!script)
        report.Internal(reportedAs, location);
    return script;
}

bool InsertLine(DMRec* script, LONG position, const std::string& line, DMERR_LOCATION location)
{
    if (script && BDM_ScriptInsertStr(script, position, line.c_str(), 0) == 0)
        return true;
    report.Internal(DMOP_SCRIPT_INSERT_STR, location);
    return false;
}

bool InsertText(DMRec* script, LONG position, const DMRec* text, DMERR_LOCATION location)
{
    if (text && BDM_ScriptInsertText(script, position, text) == 0)
        return true;
    report.Internal(DMOP_SCRIPT_INSERT_TEXT, location);
    return false;
}

Reply::Reply(DMRec* database, dm::OwnedRecord script, DMERR_LOCATION location)
{
    if (!script)
        return;
    m_transmission = SendPrivately(database, std::move(script));
    if (!m_transmission)
        report.Internal(VDMOP_XMIT_CREATE, location, DMERR_SERVICES);
}

DMRec* Reply::Response() const
{
    return m_transmission ? VDM_XMITGETRESPONSE(m_transmission.get()) : nullptr;
}

LONG Reply::Count() const
{
    const DMRec* const values = VDM_RESPONSEGETDATA(Response());
    return values ? BDM_DataListGetCount(values) : 0;
}

DM_DATA Reply::Value(LONG index) const
{
    DM_DATA value = DM_DataFromNan(DM_NAN_NA);
    if (index < Count())
        BDM_DataListGetNth(VDM_RESPONSEGETDATA(Response()), index, &value);
    return value;
}

LONG Reply::Number(LONG index) const
{
    const DM_DATA value = Value(index);
    return DM_PDataToLong(&value);
}

DMRec* Reply::Text(LONG index) const
{
    const DM_DATA value = Value(index);
    return DM_PDataGetDataClass(&value) == DM_DATACLASS_OBJECT ? BDM_IsText(DM_PDataToHandle(&value)) : nullptr;
}

DMRec* Reply::Log() const
{
    return VDM_RESPONSEGETLOG(Response());
}

dm::OwnedRecord Reply::CopyText(LONG index, DM_HANDLE heap, DMERR_LOCATION location, LONG lines) const
{
    const DMRec* const text = Text(index);
    dm::OwnedRecord copy(text ? BDM_TextExtractText(text, 0, lines, heap) : nullptr);
    if (!copy)
        report.Internal(DMOP_TEXT_EXTRACT_TEXT, location);
    return copy;
}

} // namespace vdm
