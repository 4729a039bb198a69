// One function for each stored program of the server: it builds the call, runs it and answers what the run answered.
// The caller reads the answer from the same command. Every text is quoted here, so callers pass it as it is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dataobjs/server/command.h"

using CallText = std::string_view;
using CallLines = std::span<const std::string>; // one argument with a line for each text

// The dictionary.
BOOL CmdDdInit(CallText dictionary, CallText mode, CallText personalDatabase, CallText context, CallText directory,
               CallText country, CServerCommand& command);
BOOL CmdDdInitDone(CServerCommand& command);
BOOL CmdDdTerm(CallText dictionary, CServerCommand& command);
BOOL CmdDdCloseProc(CServerCommand& command);
BOOL CmdBridgeCache(CallLines first, CallLines second, CServerCommand& command);
BOOL CmdRunProc(CallText program, CServerCommand& command);

// Attaching and detaching.
BOOL CmdDdAddDb(CallText path, CallText file, CallText name, CallText access, CallText directory,
                std::optional<CallText> context, CallText typedText, bool unlisted, CServerCommand& command);
BOOL CmdDdAddDbPost(CallText database, CallText firstStatus, CallText text1, CallText text2, CallText text3,
                    CallText secondStatus, CallText text4, CallText text5, CServerCommand& command);
BOOL CmdDdRemoveDb(CallText database, bool save, CServerCommand& command);
BOOL CmdDbChanged(CallText database, CServerCommand& command);
BOOL CmdBrDbAdd(CallText database, CServerCommand& command);
BOOL CmdDbAutoAtt(CallText database, CallText path, CServerCommand& command);
BOOL CmdDbAutoAttPost(CallText text1, CallText text2, CallText text3, CallText text4, CServerCommand& command);

// The objects of a database.
BOOL CmdDbGetDims(CallText database, CServerCommand& command);
BOOL CmdDbGetMeasures(CallText database, CallText filter, CServerCommand& command);
BOOL CmdDbGetDimMeas(CallText database, std::span<const long> numbers, CServerCommand& command);
BOOL CmdDbGetCustMeas(CallText database, CServerCommand& command);
BOOL CmdDbGetObjs(CallText database, CallText filter, CServerCommand& command);
BOOL CmdDbGetIter(CallText database, CallText script, CServerCommand& command);
BOOL CmdObjGetProps(CallText object, CServerCommand& command);
BOOL CmdObjGetRarizad(CallLines names, CServerCommand& command);
BOOL CmdObjGetMany(CallText database, CallLines numbers, CServerCommand& command);
BOOL CmdObjGetNthDim(CallText database, long n, CServerCommand& command);
BOOL CmdObjGetNthMeas(CallText database, long n, CServerCommand& command);
BOOL CmdObjGetDesc(CallText object, CServerCommand& command);

// Dimensions.
BOOL CmdDimGetHiers(CallText dimension, CServerCommand& command);
BOOL CmdDimGetRelDims(CallText dimension, CServerCommand& command);
BOOL CmdDimGetSels(CallText dimension, CallText database, CServerCommand& command);
BOOL CmdDimGetLevels(CallText dimension, CallText hierarchy, CServerCommand& command);
BOOL CmdDimGetDefRel(CallText dimension, CallText relatedDimension, CServerCommand& command);
BOOL CmdDimGetValLbl(CallText dimension, WORD labelKind, CallText value, DWORD position, CServerCommand& command);
BOOL CmdDimGetValCnt(CallText dimension, CServerCommand& command);

// Custom measures and saved selections.
BOOL CmdCmsDefine(CallText database, CallText name, CallText description, CallText definition, bool replace,
                  CServerCommand& command);
BOOL CmdCmsDelete(CallText name, CServerCommand& command);
BOOL CmdSelUpdate(CallText name, bool firstFlag, CallText dimension, CallText database, CallText description,
                  bool evaluated, CallText kind, CallText script, CallText scriptText, CallText hierarchy,
                  bool lastFlag, CServerCommand& command);
BOOL CmdSelDelete(CallText name, CServerCommand& command);

// Questions about the status that a script sets. The script is sent as it stands, in the same command.
BOOL CmdSetContext(CallText script, CallText dimension, CallText context, CServerCommand& command);
BOOL CmdValFromScript(CallText script, CallText dimension, WORD labelKind, long first, long last,
                      CServerCommand& command);
BOOL CmdSelGetValue(CallText script, CallText dimension, long position, CServerCommand& command);
BOOL CmdSelGetIndex(CallText script, CallText dimension, CallText value, CServerCommand& command);

// The server's files.
BOOL CmdGetFileList(CallText directory, CallText pattern, CServerCommand& command);
BOOL CmdGetDriveList(CServerCommand& command);

// The workspace.
BOOL CmdDsStartup(CallText password, CallText mode, CallText name, CallText path, CallText source, CallLines sqlLogin,
                  CallText userKind, CServerCommand& command);
BOOL CmdDsStartupRemote(CallText password, CallText mode, CallText name, CallText path, CallText source,
                        CallLines sqlLogin, CServerCommand& command);
