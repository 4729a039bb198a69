// The selected values as texts, and the selection's way into frames and Guide controls.

#include "cube/node/node_support.h"
#include "framework/guide_message.h"
#include "framework/variants.h"
#include "include/cube/guide.h"
#include "support/server_text.h"

namespace
{
constexpr long ALL_DIMENSION_ATTRIBUTES = NODE_ATTRIBUTE_LABEL | NODE_ATTRIBUTE_SECOND | NODE_ATTRIBUTE_DRILL_STATE;
constexpr DWORD ATTRIBUTES_WITHOUT_HIERARCHY = 0x80000000;

LRESULT TellGuide(HWND guide, UINT message, DWORD value, int line)
{
    return SendGuideMessage(guide, message, 0, static_cast<LPARAM>(value), "vnnode", line);
}

DM_HANDLE AskGuide(HWND guide, UINT message, int line)
{
    return static_cast<DM_HANDLE>(SendGuideMessage(guide, message, 0, 0, "vnnode2", line));
}

// Makes the selection the only one on that edge.
bool PlaceOnEdge(DM_HANDLE ddc, int code, DM_HANDLE selection)
{
    const DM_HANDLE edge = DM_DDCGetEdge(ddc, code);
    if (DM_EdgeGetDepth(edge) > 0)
        return DM_EdgeSegReplaceSel(DM_EdgeGetSeg(edge, 0), 0, selection, 0) == 0;
    return DM_EdgeSegInsert(edge, 0, selection, 0) != 0;
}
} // namespace

void CEdgeNode::TakeCountOf(DM_HANDLE list)
{
    if (const LONG count = DM_IsIndexList(list) ? DM_IndexListGetCount(list) : -1; count >= 0)
        CompWriteLong(this, NODEPROP_SEL_COUNT, count);
}

void CEdgeNode::ReadSelectionValues(WORD what)
{
    const DM_HANDLE selection = Handle(NODEPROP_SELECTION);
    if (!selection)
        return;
    // A frame evaluates a script for itself, and leaves the selection as it is.
    DM_HANDLE list = DM_SelGetDef(selection);
    const dm::OwnedHandle evaluated(DM_IsText(list) ? DM_SelEvaluate(selection, 0, 0, CurrentTask()) : 0);
    if (evaluated)
        list = evaluated.Get();
    if ((what & NODE_READ_COUNT) && CompShort(this, NODEPROP_EVAL_STATUS) != EVAL_STATUS_ON_SERVER)
        TakeCountOf(list);
    if (what & NODE_READ_TEXT)
        ReplaceHandle(NODEPROP_VALUE_TEXT, BuildValueText(list));
}

void CEdgeNode::ReadGuideSelection(HWND guide, WORD what)
{
    if ((what & NODE_READ_COUNT) && CompShort(this, NODEPROP_EVAL_STATUS) != EVAL_STATUS_ON_SERVER)
        TakeCountOf(AskGuide(guide, GUIDE_GET_INDEX_LIST, __LINE__));
    if (what & NODE_READ_TEXT)
        ReplaceHandle(NODEPROP_VALUE_TEXT, AskGuide(guide, GUIDE_GET_LABEL_TEXT, __LINE__));
}

DM_HANDLE CEdgeNode::BuildValueText(DM_HANDLE list)
{
    const DM_HANDLE handle = Handle(NODEPROP_VALUE_CURSOR);
    if (handle == NODE_HANDLE_ABSENT)
        return DM_IsIndexList(list) ? DM_DimElGetNames(0, list, CurrentTask()) : 0;

    const DMRec* cursor = DDM_IsCur(handle);
    const LONG width = cursor ? DDM_CurGetWidth(cursor) : 0;
    const DM_DATA* names = width > 0 ? DDM_CurGetCellPtr(cursor, 0, CURROW_NAMES) : nullptr;
    if (!names)
        return 0;
    // Making objects may move the cursor's block.
    std::vector<DM_HANDLE> lines;
    for (LONG index = 0; index < width; ++index)
        lines.push_back(DM_PDataToHandle(names + index));

    dm::OwnedHandle script(DM_ScriptCreate(nullptr, 0, DM_TaskLookup()));
    for (const DM_HANDLE line : lines)
    {
        if (DM_ScriptInsertText(script.Get(), -1, line) != 0)
            return 0;
    }
    return script.Detach();
}

std::optional<std::string> CEdgeNode::GetValueText(long index, bool fromCursor)
{
    const DM_HANDLE handle = fromCursor ? Handle(NODEPROP_VALUE_CURSOR) : 0;
    if (!handle || handle == NODE_HANDLE_ABSENT)
        return TextLine(Handle(NODEPROP_VALUE_TEXT), index);
    const DMRec* cursor = DDM_IsCur(handle);
    return cursor ? TextLine(DM_DataToHandle(DDM_CurGetValue(cursor, index, 0)), 0) : std::nullopt;
}

long CEdgeNode::FindValue(const char* text)
{
    const DM_HANDLE values = Handle(NODEPROP_VALUE_TEXT);
    if (!DM_IsText(values) || TextOrEmpty(text).empty())
        return DM_NOT_FOUND;
    return std::max(DM_TextSearch(values, 0, -1, text), DM_NOT_FOUND);
}

std::optional<std::string> CEdgeNode::VariantToText(VARIANT* value)
{
    Variant plain;
    if (!value || FAILED(VariantCopyInd(&plain, value)))
        return std::nullopt;
    if (plain.vt == VT_BSTR)
        return BstrText(plain.bstrVal);
    const long position = VarToLong(&plain);
    return position > 0 ? GetValueText(position - 1, false) : std::nullopt;
}

BOOL CEdgeNode::InsertSegmentSelection(DM_HANDLE segment, short position, BOOL insert)
{
    const DM_HANDLE selection = Handle(NODEPROP_SELECTION);
    if (!selection)
        return FALSE;
    if (insert)
        return DM_EdgeSegInsertSel(segment, position, selection, 0) == 0;
    return !(m_state & STATE_DEFINITION_DIRTY) || DM_EdgeSegReplaceSel(segment, position, selection, 0) == 0;
}

BOOL CEdgeNode::SyncSegment(DM_HANDLE segment, short position, DM_HANDLE ddcList)
{
    const DM_HANDLE ddc = m_state & STATE_EVALUATED ? Handle(NODEPROP_PRIVATE_DDC) : 0;
    if (!ddc || ddc == NODE_HANDLE_ABSENT)
        return ddc != 0;
    const DM_HANDLE attributes = Handle(NODEPROP_ATTRIBUTE_HANDLES);
    const std::optional<DM_HANDLE> own = ReadHandle(EvaluatedSelectionId());
    if (!attributes || !own)
        return FALSE;
    if (!*own)
        return m_isMeasure;

    DM_HANDLE shown = *own;
    if (!m_isMeasure)
    {
        ReleaseHandle(NODEPROP_SEGMENT, DM_IsSel, Drop::All);
        if (!DM_IsIndexList(DM_SelGetDef(shown)))
        {
            const DM_HANDLE status = DM_EdgeSegGetStatus(segment, position);
            shown = status ? DM_SelCreate(DM_IndexListGetDim(status), 0, 0, status, 0, 0, CurrentTask()) : 0;
            // Past the hooks, which would take the node's own selection out of the frame.
            if (!shown || !StoreHandle(NODEPROP_SEGMENT, shown))
                return FALSE;
        }
    }
    const bool listed = PlaceOnEdge(ddc, DDCEDGE_DOWN, attributes) && PlaceOnEdge(ddc, DDCEDGE_ACROSS, shown) &&
                        DM_HandleListInsert(ddcList, -1, ddc) == 0;
    return listed || m_isMeasure;
}

BOOL CEdgeNode::GuideLoadSelection(HWND guide)
{
    IComponent* object = GetSelectionObject();
    const DM_HANDLE selection = object ? Handle(NODEPROP_SELECTION) : 0;
    if (!selection)
        return FALSE;
    const DM_HANDLE measures = m_isMeasure ? Handle(NODEPROP_ALT_SELECTION) : 0;
    const DM_HANDLE formats = m_isMeasure ? Handle(NODEPROP_ALT_LIST) : 0;
    const DM_HANDLE attributes = Handle(NODEPROP_ATTRIBUTE_HANDLES);

    TellGuide(guide, GUIDE_SET_SELECTION, selection, __LINE__);
    if (measures)
        TellGuide(guide, GUIDE_SET_MEASURE_SELECTION, measures, __LINE__);
    if (formats)
        TellGuide(guide, GUIDE_SET_FORMAT_SELECTION, formats, __LINE__);
    TellGuide(guide, GUIDE_SET_ATTRIBUTE_SELECTION, attributes, __LINE__);
    if (!attributes)
        return TRUE;

    DWORD mask = CompLong(this, NODEPROP_ATTRIBUTE_MASK, ALL_DIMENSION_ATTRIBUTES);
    if (const std::string target = CompString(this, NODEPROP_LIMIT_TARGET); !target.empty() && HasLimit(FALSE))
    {
        const std::string limit =
            "LIMIT " + target + " TO '" + EscapeForServer(CompString(object, SELPROP_HIERARCHY)) + "'";
        const dm::OwnedHandle text(DM_TextCreate(limit.c_str(), 0, CurrentTask()));
        TellGuide(guide, GUIDE_SET_LIMIT_SCRIPT, text.Get(), __LINE__);
    }
    else
        mask |= ATTRIBUTES_WITHOUT_HIERARCHY;
    if ((mask & ALL_DIMENSION_ATTRIBUTES) != ALL_DIMENSION_ATTRIBUTES || (mask & ATTRIBUTES_WITHOUT_HIERARCHY))
        TellGuide(guide, GUIDE_SET_ATTRIBUTE_MASK, mask, __LINE__);
    return TRUE;
}
