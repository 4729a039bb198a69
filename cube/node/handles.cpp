// The data-manager objects of a node: how they are made on first read, and how they are released.

#include "cube/node/node_support.h"

namespace
{
short DestroyObject(PropId id, DM_HANDLE handle)
{
    if (id == NODEPROP_PRIVATE_DDC)
        return DM_DDCDestroy(handle, 0);
    if (id == NODEPROP_VALUE_CURSOR)
        return DM_CurDestroy(handle, 0);
    if (id == NODEPROP_ALT_HANDLES)
    {
        for (const DM_HANDLE expression : EntriesOf(handle))
        {
            if (DM_IsExpr(expression))
                DM_ObjDestroy(expression);
        }
    }
    return DM_ObjDestroy(handle);
}

PropValue HandleProp(DM_HANDLE handle)
{
    return LongProp(static_cast<long>(handle), VALUEKIND_HANDLE);
}
} // namespace

const PropValue* CEdgeNode::OwnProperty(PropId id)
{
    void* item = nullptr;
    const WORD index = CompPropertyIndex(this, id);
    const auto* value =
        index != INDEX_END && CComponent::GetAt(ITEM_PROPERTY, index, &item) ? static_cast<PropValue*>(item) : nullptr;
    return value && (value->flags & ITEMFLAG_HAS_VALUE) ? value : nullptr;
}

std::string CEdgeNode::OwnText(PropId id)
{
    const PropValue* value = OwnProperty(id);
    return value ? PropToString(*value) : "";
}

BOOL CEdgeNode::StoreHandle(PropId id, DM_HANDLE handle)
{
    PropValue value = HandleProp(handle);
    return CComponent::SetAt(ITEM_PROPERTY, CompPropertyIndex(this, id), &value);
}

BOOL CEdgeNode::StoreText(PropId id, std::string_view text)
{
    const Variant stored = Variant::Text(text);
    PropValue value{.value = stored};
    return CComponent::SetAt(ITEM_PROPERTY, CompPropertyIndex(this, id), &value);
}

std::optional<DM_HANDLE> CEdgeNode::ReadHandle(PropId id)
{
    const PropValue* value = CompProperty(this, id);
    return value ? std::optional(static_cast<DM_HANDLE>(PropToLong(*value))) : std::nullopt;
}

DM_HANDLE CEdgeNode::PeekHandle(PropId id)
{
    const PropValue* value = OwnProperty(id);
    const DM_HANDLE handle = value ? static_cast<DM_HANDLE>(PropToLong(*value)) : 0;
    return DM_IsObj(handle) ? handle : 0;
}

BOOL CEdgeNode::WriteHandle(PropId id, DM_HANDLE handle)
{
    PropValue value = HandleProp(handle);
    return SetById(ITEM_PROPERTY, id, &value);
}

BOOL CEdgeNode::ReplaceHandle(PropId id, DM_HANDLE handle)
{
    if (PeekHandle(id) != handle)
        ReleaseHandle(id, DM_IsObj, Drop::Own);
    return WriteHandle(id, handle);
}

BOOL CEdgeNode::ReleaseHandle(PropId id, BOOL(WINAPI* isOfItsKind)(DM_HANDLE), Drop level, WORD location)
{
    const PropValue* own = OwnProperty(id);
    if (!own)
        return level != Drop::All || StoreHandle(id, 0) || (location && Fail(MSG_CANNOT_WRITE_PROPERTY, location + 2));

    const auto handle = static_cast<DM_HANDLE>(PropToLong(*own));
    if (level != Drop::HandedOver && isOfItsKind(handle) && DestroyObject(id, handle) != 0 && location)
        return Fail(MSG_CANNOT_DESTROY_OBJECT, location);
    return level == Drop::Final || StoreHandle(id, 0) || (location && Fail(MSG_CANNOT_WRITE_PROPERTY, location + 1));
}

void CEdgeNode::ReleaseDataHandles(Drop level)
{
    ReleaseHandle(NODEPROP_ATTRIBUTE_HANDLES, DM_IsSel, level);
    ReleaseHandle(NODEPROP_PRIVATE_DDC, DM_IsDDC, level);
    ReleaseHandle(NODEPROP_VALUE_CURSOR, DM_IsCur, level);
}

void CEdgeNode::ReleaseSelectionHandles(Drop level)
{
    if (level != Drop::KeepSelection)
        ReleaseHandle(NODEPROP_SELECTION, DM_IsSel, level);
    ReleaseHandle(NODEPROP_SEGMENT, DM_IsSel, level);
    if (level != Drop::KeepEvaluated)
    {
        ReleaseHandle(NODEPROP_ALT_SELECTION, DM_IsSel, level);
        ReleaseHandle(NODEPROP_SEL_LIST, DM_IsIndexList, level);
    }
    ReleaseHandle(NODEPROP_VALUE_TEXT, DM_IsObj, level);
    ReleaseHandle(NODEPROP_FORMULA, DM_IsObj, level);
    ReleaseMeasureLists(level);
    if (level != Drop::KeepEvaluated && !CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_LOCAL))
        PushCubeError(MSG_CANNOT_STORE_STATUS, 1056);
}

void CEdgeNode::ReleaseMeasureLists(Drop level)
{
    ReleaseHandle(NODEPROP_ALT_LIST, DM_IsSel, level);
    ReleaseHandle(NODEPROP_ALT_HANDLES, DM_IsHandleList, level);
}

BOOL CEdgeNode::ReleaseUniverseHandles(Drop level)
{
    return ReleaseHandle(NODEPROP_UNI_SELECTION, DM_IsSel, level, 1102) &&
           ReleaseHandle(NODEPROP_UNI_LIST, DM_IsIndexList, level, 1107);
}

BOOL CEdgeNode::ReleaseLimitHandles(Drop level)
{
    return ReleaseHandle(NODEPROP_LIMIT_HANDLE, DM_IsSel, level, 1152) &&
           ReleaseHandle(NODEPROP_VIS_LIST, DM_IsIndexList, level, 1157);
}

void CEdgeNode::ForgetHandles()
{
    ReleaseDataHandles(Drop::HandedOver);
    ReleaseSelectionHandles(Drop::HandedOver);
    ReleaseUniverseHandles(Drop::HandedOver);
    ReleaseLimitHandles(Drop::HandedOver);
}

DM_HANDLE CEdgeNode::ComputeHandle(PropId id)
{
    switch (id)
    {
    case NODEPROP_SELECTION:
        return m_isMeasure ? ComputeMeasureSelection() : ComputeSelection();
    case NODEPROP_ALT_SELECTION:
        return ComputeSelection();
    case NODEPROP_ATTRIBUTE_HANDLES:
        return VariableSelection(CompString(this, NODEPROP_ATTRIBUTE_VARS)).Detach();
    case NODEPROP_LIMIT_HANDLE:
        return ComputeLimitSelection();
    case NODEPROP_VIS_LIST:
        return ComputeVisibleList();
    case NODEPROP_FORMULA:
    {
        DM_HANDLE formula = 0;
        if (m_isMeasure && CubeHasAggregates() && !CreateExpression(&formula))
            PushCubeError(MSG_CANNOT_MAKE_FORMULA, 210);
        return formula;
    }
    case NODEPROP_ALT_LIST:
    {
        std::string variables;
        return m_isMeasure && BuildFormatVariables(variables, false) ? VariableSelection(variables).Detach() : 0;
    }
    case NODEPROP_ALT_HANDLES:
        return m_isMeasure ? DM_HandleListCreate(DMCLASS_VAR, DMLIST_ONE_KIND, CurrentTask()) : 0;
    case NODEPROP_VALUE_CURSOR:
        return ComputeValueCursor();
    default:
        return ComputePrivateDdc();
    }
}

DM_HANDLE CEdgeNode::ComputeSelection()
{
    const std::string script = CompString(GetSelectionObject(), SELPROP_SCRIPT);
    return script.empty() ? 0 : SelectionFromDimensionText(GetDimensionHandle(), script).Detach();
}

DM_HANDLE CEdgeNode::ComputeMeasureSelection()
{
    const std::string names = GetVariableName();
    if (names.empty() || !CubeHasAggregates())
        return VariableSelection(names).Detach();
    const DM_HANDLE formula = Handle(NODEPROP_FORMULA);
    return formula ? SelectionOfVariables(formula).Detach() : Fail(MSG_FORMULA_MISSING, 209);
}

DM_HANDLE CEdgeNode::ComputeLimitSelection()
{
    IComponent* selection = GetSelectionObject();
    std::string hierarchy;
    short kind = LIMIT_KIND_ALL;
    if (!selection)
        return Fail(MSG_NO_SELECTION_OBJECT, 206);
    if (!CompGetString(selection, SELPROP_HIERARCHY, hierarchy))
        return Fail(MSG_NO_HIERARCHY, 207);
    if (!CompReadShort(this, NODEPROP_LIMIT_KIND, &kind))
        return Fail(MSG_NO_HIERARCHY, 208);
    return CreateLimitSelection(kind, hierarchy.c_str());
}

DM_HANDLE CEdgeNode::ComputeVisibleList()
{
    IComponent* selection = GetSelectionObject();
    if (!selection)
        return Fail(MSG_NO_SELECTION_OBJECT, 201);
    const std::string dimension = CompString(selection, SELPROP_DIMENSION);
    if (dimension.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 202);
    if (!CompProperty(selection, SELPROP_HIERARCHY))
        return Fail(MSG_NO_HIERARCHY, 203);
    const DM_HANDLE limit = Handle(NODEPROP_LIMIT_HANDLE);
    if (!limit)
        return Fail(MSG_NO_VISIBLE_VALUES, 204);
    return EvaluateVisibleList(dimension, limit) ? PeekHandle(NODEPROP_VIS_LIST) : Fail(MSG_NO_VISIBLE_VALUES, 205);
}

DM_HANDLE CEdgeNode::ComputeValueCursor()
{
    const DM_HANDLE ddc = Handle(NODEPROP_PRIVATE_DDC);
    if (!ddc || ddc == NODE_HANDLE_ABSENT)
        return NODE_HANDLE_ABSENT;

    const auto lastCell = [&](int code) {
        const DM_HANDLE edge = DM_DDCGetEdge(ddc, code);
        return edge ? DM_EdgeGetCellCount(edge) - 1 : 0;
    };
    const LONG window[] = {0, 0, lastCell(DDCEDGE_ACROSS), lastCell(DDCEDGE_DOWN)};
    const DM_HANDLE cursor = DM_CurCreate(ddc, 0, window, TRUE, 0);
    if (cursor)
        DDM_CurMemLock(BDM_HndGetPtr(cursor));
    return cursor;
}

DM_HANDLE CEdgeNode::ComputePrivateDdc()
{
    if (!Handle(NODEPROP_ATTRIBUTE_HANDLES))
        return NODE_HANDLE_ABSENT;
    const DM_HANDLE ddc = DM_DDCCreate(CurrentTask(), 0, 0, 0);
    if (!ddc || (DM_EdgeChildCreate(ddc, DDCEDGE_DOWN, 0, 0) && DM_EdgeChildCreate(ddc, DDCEDGE_ACROSS, 0, 0)))
        return ddc;
    DM_DDCDestroy(ddc, 0);
    return 0;
}
