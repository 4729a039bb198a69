#include "dataobjs/server/programs.h"

#include <vector>

#include "dataobjs/server/command_text.h"
#include "support/server_text.h"
#include "support/text.h"

// The server's programs were written against these very texts: every blank and comma stays.
namespace
{
constexpr char CONTINUATION[] = ",-\n";

std::string Path(CallText path)
{
    return QuoteServerText(ToForwardSlashes(path));
}

std::string Flag(bool value)
{
    return value ? "TRUE" : "FALSE";
}

// Each argument on a line of its own.
std::string Broken(const std::vector<std::string>& arguments)
{
    return JoinTexts(arguments, CONTINUATION);
}

std::string NumberList(std::span<const long> numbers)
{
    std::vector<std::string> texts;
    for (const long number : numbers)
        texts.push_back(std::to_string(number));
    return JoinTexts(texts, ",");
}

std::string Call(const std::string& program, std::initializer_list<CallText> texts)
{
    std::vector<std::string> arguments;
    for (const CallText text : texts)
        arguments.push_back(QuoteServerText(text));
    return "call " + program + "(" + JoinTexts(arguments, ",") + ")";
}

std::string After(CallText script, const std::string& call)
{
    return std::string(script) + "\n" + call;
}
} // namespace

BOOL CmdDdInit(CallText dictionary, CallText mode, CallText personalDatabase, CallText context, CallText directory,
               CallText country, CServerCommand& command)
{
    const std::string arguments = Broken({Path(dictionary), QuoteServerText(mode), Path(personalDatabase),
                                          Path(context), Path(directory), QuoteServerText(country)});
    return command.Execute("call VN_DDINIT(" + arguments + ")");
}

BOOL CmdDdInitDone(CServerCommand& command)
{
    return command.Execute("call VN_DDINITDONE");
}

BOOL CmdDdTerm(CallText dictionary, CServerCommand& command)
{
    return command.Execute(Call("VN_DDTERM", {dictionary}));
}

BOOL CmdDdCloseProc(CServerCommand& command)
{
    return command.Execute("call VN_DDCLOSEPROC");
}

BOOL CmdBridgeCache(CallLines first, CallLines second, CServerCommand& command)
{
    return command.Execute("call VN_BridgeCache( " + QuoteServerLines(first) + ", " + QuoteServerLines(second) + " )");
}

BOOL CmdRunProc(CallText program, CServerCommand& command)
{
    return command.Execute(Call("VN_RUNPROC", {program}));
}

BOOL CmdDdAddDb(CallText path, CallText file, CallText name, CallText access, CallText directory,
                std::optional<CallText> context, CallText typedText, bool unlisted, CServerCommand& command)
{
    const std::string arguments =
        Broken({Path(path), QuoteServerText(file), QuoteServerText(name), QuoteServerText(access), Path(directory),
                context ? Path(*context) : "NA", QuoteServerText(typedText), Flag(unlisted)});
    return command.Execute("call VN_DDADDDB(" + arguments + ")");
}

BOOL CmdDdAddDbPost(CallText database, CallText firstStatus, CallText text1, CallText text2, CallText text3,
                    CallText secondStatus, CallText text4, CallText text5, CServerCommand& command)
{
    return command.Execute(
        "ifcopy=n;" + Call("VN_DDADDDBPOST", {database, firstStatus, text1, text2, text3, secondStatus, text4, text5}));
}

BOOL CmdDdRemoveDb(CallText database, bool save, CServerCommand& command)
{
    return command.Execute("call VN_DDREMOVEDB(" + QuoteServerText(database) + "," + Flag(save) + ")");
}

BOOL CmdDbChanged(CallText database, CServerCommand& command)
{
    return command.Execute(Call("VN_DBCHANGED", {database}));
}

BOOL CmdBrDbAdd(CallText database, CServerCommand& command)
{
    return command.Execute(Call("VN_BRDBADD", {database}));
}

BOOL CmdDbAutoAtt(CallText database, CallText path, CServerCommand& command)
{
    return command.Execute(Call("VN_DBAUTOATT", {database, ToForwardSlashes(path)}));
}

BOOL CmdDbAutoAttPost(CallText text1, CallText text2, CallText text3, CallText text4, CServerCommand& command)
{
    return command.Execute(Call("VN_DBAUTOATTPOST", {text1, text2, text3, text4}));
}

BOOL CmdDbGetDims(CallText database, CServerCommand& command)
{
    return command.Execute(Call("VN_DBGETDIMS", {database}));
}

BOOL CmdDbGetMeasures(CallText database, CallText filter, CServerCommand& command)
{
    return command.Execute(Call("VN_DBGETMEASURES", {database, filter}));
}

BOOL CmdDbGetDimMeas(CallText database, std::span<const long> numbers, CServerCommand& command)
{
    return command.Execute("call VN_DBGETDIMMEAS(" + QuoteServerText(database) + "," + NumberList(numbers) + ")");
}

BOOL CmdDbGetCustMeas(CallText database, CServerCommand& command)
{
    return command.Execute(Call("VN_DBGETCUSTMEAS", {database}));
}

BOOL CmdDbGetObjs(CallText database, CallText filter, CServerCommand& command)
{
    return command.Execute(Call("VN_DBGETOBJS", {database, filter}));
}

BOOL CmdDbGetIter(CallText database, CallText script, CServerCommand& command)
{
    const std::string arguments = Broken({QuoteServerText(database), QuoteServerText(script)});
    return command.Execute("call VN_DBGETITER(" + arguments + ")");
}

BOOL CmdObjGetProps(CallText object, CServerCommand& command)
{
    return command.Execute(Call("VN_OBJGETPROPS", {object}));
}

BOOL CmdObjGetRarizad(CallLines names, CServerCommand& command)
{
    return command.Execute("call VN_OBJGETRARIZAD(" + QuoteServerLines(names) + ")");
}

BOOL CmdObjGetMany(CallText database, CallLines numbers, CServerCommand& command)
{
    return command.Execute("call VN_OBJGETMANY(" + QuoteServerText(database) + "," + QuoteServerLines(numbers) + ")");
}

BOOL CmdObjGetNthDim(CallText database, long n, CServerCommand& command)
{
    return command.Execute(Format("call VN_OBJGETNTHDIM(%s,%li)", QuoteServerText(database).c_str(), n));
}

BOOL CmdObjGetNthMeas(CallText database, long n, CServerCommand& command)
{
    return command.Execute(Format("call VN_OBJGETNTHMEAS(%s,%li)", QuoteServerText(database).c_str(), n));
}

BOOL CmdObjGetDesc(CallText object, CServerCommand& command)
{
    return command.Execute(Call("VN_OBJGETDESC", {object}));
}

BOOL CmdDimGetHiers(CallText dimension, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETHIERS", {dimension}));
}

BOOL CmdDimGetRelDims(CallText dimension, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETRELDIMS", {dimension}));
}

BOOL CmdDimGetSels(CallText dimension, CallText database, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETSELS", {dimension, database}));
}

BOOL CmdDimGetLevels(CallText dimension, CallText hierarchy, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETLEVELS", {dimension, hierarchy}));
}

BOOL CmdDimGetDefRel(CallText dimension, CallText relatedDimension, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETDEFREL", {dimension, relatedDimension}));
}

BOOL CmdDimGetValLbl(CallText dimension, WORD labelKind, CallText value, DWORD position, CServerCommand& command)
{
    return command.Execute(Format("call VN_DIMGETVALLBL( %s, %u, %s, %lu )", QuoteServerText(dimension).c_str(),
                                  labelKind, QuoteServerText(value).c_str(), position));
}

BOOL CmdDimGetValCnt(CallText dimension, CServerCommand& command)
{
    return command.Execute(Call("VN_DIMGETVALCNT", {dimension}));
}

BOOL CmdCmsDefine(CallText database, CallText name, CallText description, CallText definition, bool replace,
                  CServerCommand& command)
{
    const std::string arguments = Broken({QuoteServerText(database), QuoteServerText(name),
                                          QuoteServerText(description), QuoteServerText(definition), Flag(replace)});
    return command.Execute("call VN_CMSDEFINE(" + arguments + ")");
}

BOOL CmdCmsDelete(CallText name, CServerCommand& command)
{
    return command.Execute(Call("VN_CMSDELETE", {name}));
}

BOOL CmdSelUpdate(CallText name, bool firstFlag, CallText dimension, CallText database, CallText description,
                  bool evaluated, CallText kind, CallText script, CallText scriptText, CallText hierarchy,
                  bool lastFlag, CServerCommand& command)
{
    const std::string arguments =
        Broken({QuoteServerText(name), Flag(firstFlag) + "," + QuoteServerText(dimension), QuoteServerText(database),
                QuoteServerText(description), Flag(evaluated) + "," + QuoteServerText(kind), QuoteServerText(script),
                QuoteServerText(scriptText), QuoteServerText(hierarchy), Flag(lastFlag)});
    return command.Execute("call VN_SELUPDATE(" + arguments + ")");
}

BOOL CmdSelDelete(CallText name, CServerCommand& command)
{
    return command.Execute(Call("VN_SELDELETE", {name}));
}

BOOL CmdSetContext(CallText script, CallText dimension, CallText context, CServerCommand& command)
{
    return command.Execute(context.empty() ? std::string(script)
                                           : After(script, Call("VN_SETCONTEXT", {dimension, context})));
}

BOOL CmdValFromScript(CallText script, CallText dimension, WORD labelKind, long first, long last,
                      CServerCommand& command)
{
    return command.Execute(After(script, Format("call VN_VALFROMSCRIPT(%s,%u, %li, %li)",
                                                QuoteServerText(dimension).c_str(), labelKind, first, last)));
}

BOOL CmdSelGetValue(CallText script, CallText dimension, long position, CServerCommand& command)
{
    return command.Execute(
        After(script, Format("call VN_SELGETVALUE(%s, %li)", QuoteServerText(dimension).c_str(), position)));
}

BOOL CmdSelGetIndex(CallText script, CallText dimension, CallText value, CServerCommand& command)
{
    return command.Execute(After(script, Call("VN_SELGETINDEX", {dimension, value})));
}

BOOL CmdGetFileList(CallText directory, CallText pattern, CServerCommand& command)
{
    return command.Execute(Call("VN_GETFILELIST", {ToForwardSlashes(directory), pattern}));
}

BOOL CmdGetDriveList(CServerCommand& command)
{
    return command.Execute("call VN_GETDRIVELIST");
}

BOOL CmdDsStartup(CallText password, CallText mode, CallText name, CallText path, CallText source, CallLines sqlLogin,
                  CallText userKind, CServerCommand& command)
{
    const std::string arguments =
        Broken({QuoteServerText(password), QuoteServerText(mode), QuoteServerText(name), QuoteServerText(path),
                QuoteServerText(source), QuoteServerLines(sqlLogin), QuoteServerText(userKind)});
    return command.Execute("call DS.STARTUP(" + arguments + ")");
}

BOOL CmdDsStartupRemote(CallText password, CallText mode, CallText name, CallText path, CallText source,
                        CallLines sqlLogin, CServerCommand& command)
{
    // Each argument is a literal inside the literal that EXECUTE takes.
    std::string text = "EXECUTE 'call DS.STARTUP(";
    for (const CallText argument : {password, mode, name, path, source})
        text += EscapeForServer(QuoteServerText(argument)) + CONTINUATION;

    std::vector<std::string> lines;
    for (const std::string& line : sqlLogin)
        lines.push_back(EscapeForServer(EscapeForServer(line)));
    return command.Execute(text + "\\'" + JoinTexts(lines, "\\n") + "\\'" + CONTINUATION + ")'");
}
