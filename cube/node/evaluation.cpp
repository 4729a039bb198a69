// How a node's universe, selection and visible values are evaluated into its objects on the server.

#include <algorithm>

#include "cube/node/node_support.h"
#include "cube/server_text.h"

namespace
{
// As the universe: start from all values of the dimension.
constexpr char NO_UNIVERSE[] = "IGNORE";

std::optional<EvaluationRequest> MakeRequest(DM_HANDLE selection, const std::string& universe, const std::string& name,
                                             const std::string& dimension, WORD location)
{
    EvaluationRequest request{selection};
    request.before.Reset(DM_TextCreate(LimitPreScript("", universe).c_str(), 0, CurrentTask()));
    if (!request.before)
        return Failed(MSG_CANNOT_MAKE_TEXT, location);
    request.after.Reset(DM_TextCreate(LimitPostScript(name, dimension).c_str(), 0, CurrentTask()));
    if (!request.after)
        return Failed(MSG_CANNOT_MAKE_TEXT, location + 1);
    return request;
}

std::string LimitCommand(short kind, const std::string& dimension, const std::string& hierarchy,
                         const std::string& selectionName)
{
    const std::string start = "CALL VN_SLLIMIT('" + dimension;
    const std::string quoted = EscapeForServer(hierarchy);
    switch (kind)
    {
    case LIMIT_KIND_ROOT:
        return start + "','ROOT','" + quoted + "')";
    case LIMIT_KIND_DEFAULT:
        return "CALL VN_SELEVALUATE('" + dimension + "', 'NA', '" + quoted + "', 300)";
    case LIMIT_KIND_ANCESTORS:
        return start + "', 'ADDANCESTORS','" + quoted +
               (selectionName.empty() ? "" : "', '" + EscapeForServer(selectionName)) + "')";
    default:
        return start + "', 'ALL', 'SELECT','" + quoted + "', 'YES')";
    }
}
} // namespace

DM_HANDLE CEdgeNode::GetDimensionHandle()
{
    const std::string name = Name();
    return name.empty() || !EnsureDataHandles() ? 0 : DM_DimRegister(ServerDatabase(), name.c_str(), 0);
}

dm::OwnedHandle CEdgeNode::CreateSelectionFromText(const std::string& text)
{
    const DM_HANDLE dimension = GetDimensionHandle();
    if (!DM_IsDim(dimension))
        return Failed(MSG_CANNOT_REGISTER_DIMENSION, 1500);
    dm::OwnedHandle selection = SelectionFromDimensionText(dimension, text);
    if (!DM_IsSel(selection.Get()))
        return Failed(MSG_NOT_A_SELECTION, 1501);
    return selection;
}

std::optional<std::string> CEdgeNode::ServerName(const ServerObject& object, DM_HANDLE selection, WORD location)
{
    std::string name = OwnText(object.name);
    if (!name.empty())
        return name;

    // Handles are used again while the names made from them live on.
    const auto holdsName = [&](CEdgeNode* node) { return node->OwnText(object.name) == name; };
    do
        name = "VN_" + std::to_string(selection++) + object.suffix;
    while (std::ranges::any_of(s_liveNodes, holdsName));
    if (!CompSetString(this, object.name, name))
        return Failed(object.cannotName, location);
    return name;
}

BOOL CEdgeNode::StoreValues(const ServerObject& object, dm::OwnedHandle list, WORD location)
{
    const LONG count = DM_IndexListGetCount(list.Get());
    // Those who follow the list's change read the count.
    const bool counted = count >= 0 && CompWriteLong(this, object.count, count);
    if (!ReplaceHandle(object.list, list.Get()))
        return Fail(object.cannotStore, location);
    list.Detach();
    if (count < 0)
        return Fail(MSG_CANNOT_COUNT_VALUES, location + 1);
    return counted || Fail(object.cannotStoreCount, location + 2);
}

BOOL CEdgeNode::ResetEvaluation()
{
    if (m_isMeasure)
        ClearVariableName();
    ReleaseDataHandles(Drop::All);
    ReleaseSelectionHandles(Drop::All);
    return ReleaseUniverseHandles(Drop::All);
}

BOOL CEdgeNode::DiscardEvaluation()
{
    if (CompShort(this, NODEPROP_EVAL_STATUS) == EVAL_STATUS_ON_SERVER &&
        !CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_LOCAL))
        return Fail(MSG_CANNOT_WRITE_PROPERTY, 4750);
    if (!ReplaceHandle(NODEPROP_UNI_LIST, 0))
        return Fail(MSG_CANNOT_WRITE_PROPERTY, 4751);
    return ReplaceHandle(NODEPROP_VIS_LIST, 0) || Fail(MSG_CANNOT_WRITE_PROPERTY, 4752);
}

std::optional<std::string> CEdgeNode::UniverseScript(const std::string& dimension)
{
    std::string script = "CALL VN_SETDEFUNIV('" + dimension;
    if (m_isMeasure && !AppendServerLines(GetVariableName(), script += "', '"))
        return std::nullopt;
    return script + "')";
}

BOOL CEdgeNode::SetDefaultUniverse()
{
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 350);
    if (!GetSelectionObject())
        return Fail(MSG_NO_SELECTION_OBJECT, 351);
    const std::string dimension = CompString(GetSelectionObject(), SELPROP_DIMENSION);
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 352);

    if (!Handle(NODEPROP_UNI_SELECTION) || !Handle(NODEPROP_UNI_LIST))
    {
        const std::optional<std::string> script = UniverseScript(dimension);
        if (!script)
            return Fail(MSG_CANNOT_EVALUATE_UNIVERSE, 353);
        if (!EvaluateUniverseOnServer(script->c_str()))
            return Fail(MSG_CANNOT_EVALUATE_UNIVERSE, 354);
    }
    return EvaluateSelectionOnServer() || Fail(MSG_CANNOT_EVALUATE_SELECTION, 355);
}

BOOL CEdgeNode::EvaluateUniverseOnServer(const char* universeScript)
{
    const std::string dimension = Name();
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 900);
    if (!ReleaseUniverseHandles(Drop::All))
        return Fail(MSG_CANNOT_DROP_UNIVERSE, 901);
    dm::OwnedHandle selection = CreateSelectionFromText(std::string(TextOrEmpty(universeScript)));
    if (!selection)
        return Fail(MSG_CANNOT_MAKE_SELECTION, 903);
    const std::optional<std::string> name = ServerName(ServerObject::UNIVERSE, selection.Get(), 904);
    if (!name)
        return FALSE;

    dm::OwnedHandle list =
        RunSelectionScripts(selection.Get(), LimitPreScript("", NO_UNIVERSE), LimitPostScript(*name, dimension));
    if (!list)
        return Fail(MSG_EVALUATION_FAILED, 906);
    if (!ReplaceHandle(NODEPROP_UNI_SELECTION, selection.Get()))
        return Fail(MSG_CANNOT_STORE_UNIVERSE, 907);
    selection.Detach();
    return StoreValues(ServerObject::UNIVERSE, std::move(list), 908);
}

BOOL CEdgeNode::EvaluateSelectionOnServer()
{
    const std::string dimension = Name();
    std::string universe;
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 801);
    if (!CompGetString(this, NODEPROP_UNI_NAME, universe))
        return Fail(MSG_NO_UNIVERSE_NAME, 802);
    const DM_HANDLE selection = Handle(EvaluatedSelectionId());
    if (!DM_IsSel(selection))
        return Fail(MSG_SELECTION_INVALID, 803);
    const std::optional<std::string> name = ServerName(ServerObject::SELECTION, selection, 804);
    if (!name)
        return FALSE;

    dm::OwnedHandle list =
        RunSelectionScripts(selection, LimitPreScript("", universe), LimitPostScript(*name, dimension));
    if (!list)
        return Fail(MSG_EVALUATION_FAILED, 806);
    return StoreValues(ServerObject::SELECTION, std::move(list), 807) &&
           (CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_ON_SERVER) || Fail(MSG_CANNOT_STORE_STATUS, 810));
}

BOOL CEdgeNode::EvaluateSelectionScript(dm::OwnedHandle selection)
{
    const std::string dimension = Name();
    std::string universe;
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 7300);
    if (!CompGetString(this, NODEPROP_UNI_NAME, universe))
        return Fail(MSG_NO_UNIVERSE_NAME, 7302);
    const std::optional<std::string> name = ServerName(ServerObject::SELECTION, selection.Get(), 7303);
    if (!name)
        return FALSE;

    dm::OwnedHandle list =
        RunSelectionScripts(selection.Get(), LimitPreScript("", universe), LimitPostScript(*name, dimension));
    if (!list)
        return Fail(MSG_EVALUATION_FAILED, 7305);
    BOOL fresh = FALSE;
    if (!AdoptEvaluated(std::move(selection), list.Get(), &fresh, 7306))
        return FALSE;
    if (m_isMeasure)
    {
        ClearVariableName();
        if (GetVariableName().empty())
            return Fail(MSG_NO_MEASURES, 7310);
        if (!FollowMeasureNames())
            return Fail(MSG_NO_SELECTION, 7311);
    }
    return StoreValues(ServerObject::SELECTION, std::move(list), 7312);
}

// A selection that the node has already keeps its handle, which frames refer to.
BOOL CEdgeNode::AdoptEvaluated(dm::OwnedHandle selection, DM_HANDLE list, BOOL* fresh, WORD location)
{
    const PropId id = EvaluatedSelectionId();
    const DM_HANDLE existing = PeekHandle(id);
    *fresh = !existing;
    if (existing)
    {
        return DM_SelSetDef(existing, list, 0) == 0 ||
               (m_isMeasure ? Fail(MSG_NO_MEASURE_SELECTION, location + 2) : Fail(MSG_NO_SELECTION, location + 3));
    }

    // The script may be one step only, which means something else once the server's selection has changed.
    if (DM_SelSetDef(selection.Get(), list, 0) != 0 || !WriteHandle(id, selection.Get()))
    {
        return m_isMeasure ? Fail(MSG_CANNOT_STORE_MEASURE_SELECTION, location)
                           : Fail(MSG_CANNOT_STORE_SELECTION, location + 1);
    }
    selection.Detach();
    return TRUE;
}

BOOL CEdgeNode::EvaluateVisibleList(const std::string& dimension, DM_HANDLE limit)
{
    std::string universe;
    if (!CompGetString(this, NODEPROP_UNI_NAME, universe))
        return Fail(MSG_NO_UNIVERSE_NAME, 1600);
    const std::optional<std::string> name = ServerName(ServerObject::VISIBLE, limit, 1601);
    if (!name)
        return FALSE;
    dm::OwnedHandle list = RunSelectionScripts(limit, LimitPreScript("", universe), LimitPostScript(*name, dimension));
    return list ? StoreValues(ServerObject::VISIBLE, std::move(list), 1604) : Fail(MSG_EVALUATION_FAILED, 1603);
}

DM_HANDLE CEdgeNode::CreateLimitSelection(short kind, const char* limitText)
{
    IComponent* object = GetSelectionObject();
    if (!object)
        return Fail(MSG_NO_SELECTION_OBJECT, 950);
    const std::string dimension = CompString(object, SELPROP_DIMENSION);
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 951);
    if (!ReleaseLimitHandles(Drop::All))
        return Fail(MSG_CANNOT_DROP_VISIBLE, 952);

    const std::string given(TextOrEmpty(limitText));
    const std::string hierarchy = given.empty() ? NO_HIERARCHY : given;
    if (hierarchy == NO_HIERARCHY)
        kind = LIMIT_KIND_ALL;
    dm::OwnedHandle selection =
        CreateSelectionFromText(LimitCommand(kind, dimension, hierarchy, CompString(this, NODEPROP_SEL_NAME)) +
                                (m_isMeasure ? "; SORT VN_MEASUREDIM A VN_MEASUREDESC" : ""));
    if (!selection)
        return Fail(MSG_CANNOT_MAKE_SELECTION, 954);
    if (!CompWriteShort(this, NODEPROP_LIMIT_KIND, kind))
        return Fail(MSG_CANNOT_STORE_LIMIT_KIND, 955);
    if (!WriteHandle(NODEPROP_LIMIT_HANDLE, selection.Get()))
        return Fail(MSG_CANNOT_STORE_LIMIT, 956);

    const DM_HANDLE handle = selection.Detach();
    const Lock lock(*this);
    return CompSetString(object, SELPROP_HIERARCHY, given) ? handle : Fail(MSG_CANNOT_STORE_HIERARCHY, 957);
}

std::optional<EvaluationRequest> CEdgeNode::AddUniverseEvaluation()
{
    const std::string dimension = Name();
    if (dimension.empty())
        return Failed(MSG_NO_DIMENSION_NAME, 4450);
    const std::optional<std::string> script = UniverseScript(dimension);
    if (!script)
        return Failed(MSG_CANNOT_MAKE_SELECTION, 4451);
    dm::OwnedHandle selection = CreateSelectionFromText(*script);
    if (!selection)
        return Failed(MSG_CANNOT_MAKE_SELECTION, 4452);
    const std::optional<std::string> name = ServerName(ServerObject::UNIVERSE, selection.Get(), 4453);
    auto request = name ? MakeRequest(selection.Get(), NO_UNIVERSE, *name, dimension, 4454) : std::nullopt;
    if (request)
        selection.Detach();
    return request;
}

std::optional<EvaluationRequest> CEdgeNode::AddSelectionEvaluation()
{
    const std::string dimension = Name();
    std::string universe;
    if (dimension.empty())
        return Failed(MSG_NO_DIMENSION_NAME, 4550);
    if (!CompGetString(this, NODEPROP_UNI_NAME, universe))
        return Failed(MSG_NO_UNIVERSE_NAME, 4552);
    const DM_HANDLE selection = Handle(EvaluatedSelectionId());
    if (!DM_IsSel(selection))
        return Failed(MSG_SELECTION_INVALID, 4553);
    const std::optional<std::string> name = ServerName(ServerObject::SELECTION, selection, 4554);
    return name ? MakeRequest(selection, universe, *name, dimension, 4555) : std::nullopt;
}

void CEdgeNode::CollectVariableNames(std::string& dimensions, std::string& variables, bool withAttributes)
{
    Visited visited;
    for (CEdgeNode* node = this; node && visited.insert(node).second;
         node = node->GetAggregateRole() == AGGREGATE_ROLE_SOURCE ? node->Dependent() : nullptr)
    {
        for (const std::string& name : {node->Name(), withAttributes ? CompString(node, NODEPROP_LIMIT_TARGET) : ""})
        {
            if (!FindLine(dimensions, name))
                AppendLine(dimensions, name);
        }
        if (node->m_isMeasure)
            AppendLine(variables, node->GetVariableName());
        if (withAttributes)
            AppendLine(variables, CompString(node, NODEPROP_ATTRIBUTE_VARS));
    }
}

void CEdgeNode::AddUnevaluatedSelection(DM_HANDLE list)
{
    const DM_HANDLE selection = Handle(EvaluatedSelectionId());
    const DM_HANDLE definition = selection ? DM_SelGetDef(selection) : 0;
    if (definition && !DM_IsIndexList(definition))
        DM_HandleListInsert(list, -1, selection);
}

BOOL CEdgeNode::DestroyServerRarizad()
{
    std::string names;
    for (const PropId id : {NODEPROP_SEL_NAME, NODEPROP_VIS_NAME, NODEPROP_UNI_NAME})
    {
        if (const std::string name = OwnText(id); !name.empty())
            names += "'" + name + "',";
    }
    if (names.empty())
        return TRUE;
    // Without a database nothing can be sent, and the objects may still be on the server.
    if (!ReadSessionHandles(&CurrentSessionHandles) || !ServerDatabase())
        return Fail(MSG_DATA_MANAGER_FAILED, 7001);
    return SendCommand("call VN_EdgeNodeDest(" + names + ")", 7000);
}
