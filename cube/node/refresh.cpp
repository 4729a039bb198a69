// Bringing a node back in step with a dictionary and a server that may have changed since it was defined.

#include "cube/module.h"
#include "cube/node/node_support.h"
#include "cube/session/messages.h"
#include "framework/objects.h"
#include "include/cube/remote_query.h"
#include "include/vnsrv.h"

namespace
{
// Whether the dimension has no value in status on the server.
std::optional<bool> IsStatusEmpty(const std::string& dimension)
{
    const ComPtr<IDatabaseSession> session = CurrentSession();
    ComPtr<IComponent> object;
    Bstr answer;
    if (!CurrentDatabase())
        PushCubeError(MSG_NO_CURRENT_DATABASE, 7212);
    else if (!session)
        PushCubeError(MSG_NOT_A_SESSION, 7213);
    else if (!session->ExecuteQuery(("show statlen (" + dimension + ")").c_str(), TRUE, object.Put()))
        PushCubeError(MSG_CANNOT_ASK_IF_ATTACHED, 7214);
    else if (const ComPtr<IRemoteQuery> query = QueryAs<IRemoteQuery>(object.Get()); !query)
        PushCubeError(MSG_NO_INTERFACE, 7215);
    else if (!query->GetMessageBstr(answer.Put()))
        PushCubeError(MSG_NO_ANSWER_IF_ATTACHED, 7216);
    else
        return Trim(BstrText(answer.Get())) == "0";
    return std::nullopt;
}

// Goes back to the dimension's default selection, and says so.
BOOL Reevaluate(ISelection& selection, IComponent* dimension, const std::string& name, WORD done, WORD failed)
{
    const BOOL evaluated = selection.Evaluate(dimension);
    if (evaluated)
        PushWithNames(MSG_SELECTION_REEVALUATED, done, CUBE_NOTICE_FLAGS, name);
    else
        PushWithNames(MSG_REEVALUATION_FAILED, failed, CUBE_ERROR_FLAGS, name);
    return evaluated;
}

BOOL Refuse(UINT message, WORD location, const std::string& name)
{
    PushWithNames(message, location, CUBE_ERROR_FLAGS, name);
    return FALSE;
}
} // namespace

BOOL CEdgeNode::RefreshFromDictionary(BOOL repair)
{
    const Lock lock(*this);
    const std::string name = Name();
    if (name.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 6950);
    const auto dimension =
        ComPtr<IComponent>::Share(FindInDictionary(name, MSG_DICTIONARY_UNAVAILABLE, MSG_DIMENSION_NOT_FOUND, 8000));
    if (!dimension)
        return FALSE;
    if (CompShort(dimension.Get(), OBJPROP_CLASS_NUMBER) != OBJKIND_DIMENSION)
        return Fail(MSG_NOT_A_DIMENSION, 8002);

    ReleaseDataHandles(Drop::All);
    if (!RefreshDimension(name, dimension.Get(), repair))
        return FALSE;
    if (IComponent* selection = GetSelectionObject();
        selection && !CheckSelectionOnServer(name, dimension.Get(), selection, repair))
        return FALSE;
    if (GetAggregateRole() != AGGREGATE_ROLE_NONE && !RefreshAggregateEntries(name, dimension.Get()))
        return FALSE;

    MarkDefinitionChanged();
    return DestroyServerRarizad() &&
           (CompWriteLong(this, NODEPROP_STEP_COUNT, 0) || Fail(MSG_CANNOT_COUNT_STEPS, 6956));
}

BOOL CEdgeNode::RefreshDimension(const std::string& name, IComponent* dimension, bool repair)
{
    // A selection made here must not start from a saved one, which may be the very thing that has gone.
    const std::string defaultSelection = CompString(dimension, DIMPROP_DEFAULT_SELECTION);
    ScopeExit restore([&] { CompSetString(dimension, DIMPROP_DEFAULT_SELECTION, defaultSelection); });
    if (defaultSelection.empty())
        restore.Dismiss();
    else
        CompSetString(dimension, DIMPROP_DEFAULT_SELECTION, "");

    IComponent* selection = GetSelectionObject();
    if (!selection && !repair)
        return Fail(MSG_NO_SELECTION_OBJECT, 6951);
    if (selection && CompIsRootMarked(selection))
    {
        if (!repair)
            return Refuse(MSG_SELECTION_OF_CLOSED_PROJECT, 6952, name);
        PushWithNames(MSG_SELECTION_OF_CLOSED_PROJECT, 6953, CUBE_NOTICE_FLAGS, name);
        CompSetObjectEx(this, NODEPROP_SELECTION_OBJECT, selection = nullptr, 0);
    }
    if (!CopyDimensionAttributes(dimension, !selection))
        return Fail(MSG_CANNOT_APPLY_DIMENSION, 6954);
    if (!selection)
        PushWithNames(MSG_SELECTION_REEVALUATED, 6955, CUBE_NOTICE_FLAGS, name);
    return TRUE;
}

BOOL CEdgeNode::CheckSelectionOnServer(const std::string& name, IComponent* dimension, IComponent* object, bool repair)
{
    const ComPtr<ISelection> selection = QueryAs<ISelection>(object);
    if (!selection)
        return Fail(MSG_NO_INTERFACE, 7200);
    const auto reevaluate = [&](WORD done, WORD failed) {
        ClearVariableName();
        return Reevaluate(*selection, dimension, name, done, failed);
    };

    std::string script;
    if (!CompGetString(object, SELPROP_SCRIPT, script))
        return repair ? reevaluate(7202, 7201) : Refuse(MSG_SCRIPT_UNREADABLE, 7203, name);
    const dm::OwnedHandle text(EnsureDataHandles() ? DM_TextCreate(script.c_str(), 0, CurrentTask()) : 0);
    if (!text)
        return Fail(MSG_DATA_MANAGER_FAILED, 7204);
    const DM_HANDLE transmission = Transmit(text.Get());
    if (!transmission && repair)
        return reevaluate(7206, 7205);
    if (!transmission)
    {
        // The dimension's status may tell more of what went wrong, but the check has failed already.
        Refuse(MSG_SCRIPT_REFUSED, 7207, name);
        if (IsStatusEmpty(name).value_or(false))
            PushWithNames(MSG_SELECTION_EMPTY, 7220, CUBE_ERROR_FLAGS, name);
        return FALSE;
    }

    const DM_HANDLE response = DM_XmitGetResponse(transmission);
    const std::optional<std::string> log = response ? WholeText(DM_ResponseGetLog(response)) : "NO LOG";
    DM_XmitDestroy(transmission);
    if (!log)
        return Fail(MSG_NO_LOG, 7208);
    if (!EqualsNoCase(*log, "NO LOG"))
    {
        const std::string notice = Format(CubeText(MSG_SELECTION_LOG).c_str(), name.c_str()) + *log;
        PushCubeErrorText(notice.c_str(), 7209, CUBE_NOTICE_FLAGS);
        return repair && reevaluate(7211, 7210);
    }

    const std::optional<bool> empty = IsStatusEmpty(name);
    if (!empty.value_or(false))
        return empty.has_value();
    if (!repair)
        return Refuse(MSG_SELECTION_EMPTY, 7220, name);
    PushWithNames(MSG_SELECTION_EMPTY, 7218, CUBE_NOTICE_FLAGS, name);
    return reevaluate(7219, 7217);
}

BOOL CEdgeNode::RefreshAggregateEntries(const std::string& name, IComponent* dimension)
{
    for (IComponent* child : CompChildren(FindChildList(FALSE)))
    {
        if (!child)
            return Fail(MSG_CANNOT_READ_CHILD, 7250);
        CEdgeNode* entry = From(child);
        if (!entry)
            return Fail(MSG_NO_INTERFACE, 7251);
        if (entry->RefreshFromDictionary(FALSE))
            continue;

        const ComPtr<ISelection> selection = QueryAs<ISelection>(GetSelectionObject());
        if (!selection)
            return Fail(MSG_NO_INTERFACE, 7252);
        if (!Reevaluate(*selection, dimension, name, 7202, 7253))
            return FALSE;
        if (!SetDefaultUniverse())
            return Fail(MSG_CANNOT_SET_DIMENSION, 7254);
        if (!ReapplyDependentLimit(name.c_str()))
            return FALSE;
    }
    return TRUE;
}
