/*
 * Wraps the data manager and the data dictionary for the edge node's methods. Text comes out of
 * handles as std::string; names and scripts go in to make selections, which RunSelectionScripts
 * turns into index lists; commands for the server go through Transmit. What is created belongs to
 * the session's current task, so the session's handles have to be set first. Failure takes two
 * forms: some functions answer nothing and stay silent, while others push an error, and
 * SendCommand and FindInDictionary let the caller choose where the error locations start.
 */
#include "cube/node/node_support.h"

#include "cube/host_busy.h"
#include "cube/module.h"
#include "include/vnsrv.h"

// The initializers are matched to the fields by position, and the messages are all plain UINTs, so
// swapping two of them would still compile. SELECTION and UNIVERSE share the message for a count
// that cannot be stored; VISIBLE has its own.
const CEdgeNode::ServerObject CEdgeNode::ServerObject::SELECTION{NODEPROP_SEL_NAME,
                                                                 ".SEL",
                                                                 MSG_CANNOT_NAME_SELECTION,
                                                                 NODEPROP_SEL_LIST,
                                                                 MSG_CANNOT_STORE_SELECTED_VALUES,
                                                                 NODEPROP_SEL_COUNT,
                                                                 MSG_CANNOT_STORE_COUNT};
const CEdgeNode::ServerObject CEdgeNode::ServerObject::VISIBLE{NODEPROP_VIS_NAME,
                                                               ".VIS",
                                                               MSG_CANNOT_NAME_VISIBLE,
                                                               NODEPROP_VIS_LIST,
                                                               MSG_CANNOT_STORE_VISIBLE_VALUES,
                                                               NODEPROP_VIS_COUNT,
                                                               MSG_CANNOT_STORE_VISIBLE_COUNT};
const CEdgeNode::ServerObject CEdgeNode::ServerObject::UNIVERSE{NODEPROP_UNI_NAME,
                                                                ".UNI",
                                                                MSG_CANNOT_NAME_UNIVERSE,
                                                                NODEPROP_UNI_LIST,
                                                                MSG_CANNOT_STORE_UNIVERSE_VALUES,
                                                                NODEPROP_UNI_COUNT,
                                                                MSG_CANNOT_STORE_COUNT};

void PushWithNames(UINT message, WORD location, long flags, const std::string& first, const std::string& second)
{
    PushCubeErrorText(Format(CubeText(message).c_str(), first.c_str(), second.c_str()).c_str(), location, flags);
}

std::optional<std::string> TextLine(DM_HANDLE text, LONG line)
{
    if (!DM_IsText(text) || line < 0 || line >= DM_TextGetCount(text))
        return std::nullopt;
    // At least one byte, so that data() points at a place to write to even for a line of length 0.
    std::string buffer(std::max<LONG>(DM_TextGetLength(text, line, 1), 1), '\0');
    if (DM_TextExtractStr(text, line, 1, buffer.data(), static_cast<DWORD>(buffer.size())) != 0)
        return std::nullopt;
    return buffer.c_str();
}

std::optional<std::string> WholeText(DM_HANDLE text)
{
    if (!DM_IsText(text))
        return std::nullopt;
    std::string whole;
    // Line breaks go between lines and not after the last: the lines "A", "" and "B" become
    // "A\n\nB". A line that cannot be read counts as empty, so the later lines keep their places.
    // A text without lines gives an empty string, not nothing.
    for (LONG line = 0; line < DM_TextGetCount(text); ++line)
        whole += (line > 0 ? "\n" : "") + TextLine(text, line).value_or("");
    return whole;
}

std::vector<DM_HANDLE> EntriesOf(DM_HANDLE handle)
{
    if (!DM_IsHandleList(handle))
        return {handle};
    std::vector<DM_HANDLE> entries;
    for (LONG n = 0; n < DM_HandleListGetCount(handle); ++n)
        entries.push_back(DM_HandleListGetNth(handle, n));
    return entries;
}

dm::OwnedHandle SelectionFromDimensionText(DM_HANDLE dimension, const std::string& script)
{
    if (!dimension)
        return {};
    const dm::OwnedHandle text(DM_TextCreate(script.c_str(), 0, CurrentTask()));
    return dm::OwnedHandle(text ? DM_SelCreate(dimension, 0, 0, text.Get(), 0, 0, CurrentTask()) : 0);
}

dm::OwnedHandle SelectionOfVariables(DM_HANDLE variables)
{
    if (!variables)
        return {};
    dm::OwnedHandle selection(DM_SelCreate(DM_TaskGetVarDim(CurrentTask()), 0, 0, 0, 0, 0, CurrentTask()));
    if (!selection || !(DM_IsVar(variables) || DM_IsExpr(variables) || DM_IsHandleList(variables)))
        return selection;

    LONG position = 0;
    for (const DM_HANDLE variable : EntriesOf(variables))
    {
        // One failed insertion drops the whole selection, which its owner destroys, so a caller
        // never works with only part of the variables. Positions run 0, 1, 2 in the order of the
        // entries.
        if (DM_SelInsertIndex(selection.Get(), position++, DM_ObjGetClassIndex(variable, DMSL_SHORT), 0) != 0)
            return {};
    }
    return selection;
}

dm::OwnedHandle VariableSelection(const std::string& names)
{
    const DM_HANDLE variables = names.empty() ? 0 : DM_VarRegister(ServerDatabase(), names.c_str(), 0);
    // A list that DM_VarRegister answers is owned here and destroyed after the selection has been
    // built from it; the handle of a single variable is not owned. The object has to stay although
    // nothing reads it.
    const dm::OwnedHandle list(DM_IsHandleList(variables) ? variables : 0);
    return SelectionOfVariables(variables);
}

dm::OwnedHandle RunSelectionScripts(DM_HANDLE selection, const std::string& before, const std::string& after)
{
    dm::OwnedHandle beforeScript(DM_ScriptCreate(before.c_str(), 0, CurrentTask()));
    dm::OwnedHandle afterScript(DM_ScriptCreate(after.c_str(), 0, CurrentTask()));
    if (!beforeScript || !afterScript)
        return Failed(MSG_CANNOT_MAKE_SCRIPT, 1550);

    dm::OwnedHandle list(DM_SelEvaluate(selection, beforeScript.Get(), afterScript.Get(), CurrentTask()));
    if (!DM_IsIndexList(list.Get()))
        return Failed(MSG_EVALUATION_FAILED, 1551);
    // Destroyed by hand and not by the OwnedHandle, so that a failure is reported. Detach gives up
    // ownership first, which keeps the destructor from destroying the script a second time.
    if (DM_TextDestroy(beforeScript.Detach()) != 0)
        return Failed(MSG_CANNOT_DESTROY_SCRIPT, 1552);
    if (DM_TextDestroy(afterScript.Detach()) != 0)
        return Failed(MSG_CANNOT_DESTROY_SCRIPT, 1553);
    return list;
}

std::string LimitPreScript(const std::string& selection, const std::string& universe)
{
    return "CALL VN_SLLIMIT.PRE('" + selection + "', '" + universe + "')";
}

std::string LimitPostScript(const std::string& name, const std::string& dimension)
{
    return "CALL VN_SLLIMIT.POST('" + name + "', '" + dimension + "')";
}

DM_HANDLE Transmit(DM_HANDLE text)
{
    // Named, so that it lives until the transmission has been made; an unnamed temporary would end
    // at once.
    const HostBusy busy;
    return DM_XmitCreate(ServerDatabase(), text, nullptr, CurrentTask());
}

BOOL SendCommand(const std::string& command, WORD location)
{
    const DM_HANDLE text = DM_TextCreate(command.c_str(), 0, CurrentTask());
    if (!text)
        return Fail(MSG_DATA_MANAGER_FAILED, location);

    // From here on every path reaches DM_TextDestroy, also after a failed transmission. With
    // location 1600, the errors are 1600 for creating the text, 1601 for sending it, 1602 for
    // destroying the transmission and 1603 for destroying the text; 1603 can follow 1601 or 1602.
    BOOL sent = TRUE;
    if (const DM_HANDLE transmission = Transmit(text); !transmission)
        sent = Fail(MSG_DATA_MANAGER_FAILED, location + 1);
    else if (DM_XmitDestroy(transmission) != 0)
        sent = Fail(MSG_DATA_MANAGER_FAILED, location + 2);
    return DM_TextDestroy(text) == 0 ? sent : Fail(MSG_DATA_MANAGER_FAILED, location + 3);
}

IComponent* FindInDictionary(const std::string& name, UINT noDictionary, UINT notFound, WORD location)
{
    const ComPtr<IDataDictionary> dictionary = GetDataDictionary();
    if (!dictionary)
        return Failed(noDictionary, location);
    IComponent* object = nullptr;
    if (!dictionary->GetObject(name.c_str(), &object) || !object)
        return Failed(notFound, location + 1);
    return object;
}

short ChildIndex(IComponent* owner, IComponent* child)
{
    // The child is looked up by its address, so the same object has to be passed, not an equal
    // one. A null owner answers -1 as well.
    WORD index = 0;
    return owner && owner->FindById(ITEM_CHILD, reinterpret_cast<ULONG_PTR>(child), &index) ? index : -1;
}

IComponent* OwnerOf(IComponent* object)
{
    IComponent* owner = nullptr;
    return object && object->GetOwner(&owner) ? owner : nullptr;
}
