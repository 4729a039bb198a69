// The cube query's components, and what it reads of their state.
#include "sheet/query/cube_query.h"

#include "framework/framework.h"
#include "include/cube/cube.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/selection.h"
#include "sheet/query/dimensions.h"
#include "sheet/session/session.h"
#include "support/text.h"

namespace
{

bool SessionConnected()
{
    const CAddInSession* const session = Session();
    return session && session->IsConnected();
}

std::vector<std::string_view> MeasureLines(const char* list)
{
    std::string_view text = TextOrEmpty(list);
    if (text.empty())
        return {};
    if (text.back() == '\n')
        text.remove_suffix(1);
    return Split(text, '\n');
}

} // namespace

void ShowPendingErrors()
{
    if (IRarizaDervices* const services = HostServices())
        services->ShowErrors();
}

ComPtr<ICube> CCubeQuery::CubeInterface() const
{
    return HasCube() ? QueryAs<ICube>(cube.Get()) : nullptr;
}

ComPtr<IEdge> CCubeQuery::EdgeAt(int edge) const
{
    const ComPtr<ICube> cubeInterface = CubeInterface();
    return cubeInterface ? ComPtr<IEdge>::Adopt(cubeInterface->GetEdge(static_cast<short>(edge))) : nullptr;
}

ComPtr<IEdgeNode> CCubeQuery::NodeAt(int edge, int position) const
{
    const ComPtr<IEdge> edgeInterface = position >= 0 ? EdgeAt(edge) : nullptr;
    return edgeInterface ? ComPtr<IEdgeNode>::Adopt(edgeInterface->GetNode(static_cast<short>(position))) : nullptr;
}

std::vector<ComPtr<IEdgeNode>> CCubeQuery::NodesOf(int edge) const
{
    std::vector<ComPtr<IEdgeNode>> nodes;
    const ComPtr<IEdge> edgeInterface = EdgeAt(edge);
    while (edgeInterface)
    {
        ComPtr<IEdgeNode> node = ComPtr<IEdgeNode>::Adopt(edgeInterface->GetNode(static_cast<short>(nodes.size())));
        if (!node)
            break;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

BOOL CCubeQuery::NodeText(int edge, int position, const char* (STDMETHODCALLTYPE IEdgeNode::*read)(),
                          std::string& text) const
{
    text.clear();
    const ComPtr<IEdgeNode> node = NodeAt(edge, position);
    if (!node)
        return FALSE;
    text = TextOrEmpty(((*node).*read)());
    return TRUE;
}

void CCubeQuery::Release()
{
    selector.Reset();
    cube.Reset();
    cubeValid = selectorValid = false;
}

BOOL CCubeQuery::CreateCube(std::string_view measure)
{
    if (!SessionConnected())
        return FALSE;
    Release();
    ScopeExit undo([this] { Release(); });

    cube = CompCreate(CLASSID_CUBE);
    const ComPtr<ICube> cubeInterface = QueryAs<ICube>(cube.Get());
    if (!cubeInterface)
        return FALSE;
    const BOOL defined = cubeInterface->DefineFromMeasureName(std::string(measure).c_str());
    ShowPendingErrors();
    if (!defined)
        return FALSE;

    selector = CompCreate(CLASSID_SELECTOR, SELECTOR_NAME);
    if (!selector || !CompSetObject(selector.Get(), SELECTOR_TARGET, cube.Get()) || !selector->Open(0))
        return FALSE;
    undo.Dismiss();
    cubeValid = selectorValid = true;
    return TRUE;
}

BOOL CCubeQuery::AddMeasure(std::string_view measure)
{
    if (!HasCube())
        return CreateCube(measure);
    const ComPtr<ICube> cubeInterface = CubeInterface();
    BOOL unchanged = FALSE;
    const BOOL added = cubeInterface && cubeInterface->AddMeasureByName(std::string(measure).c_str(), &unchanged);
    ShowPendingErrors();
    return added;
}

long CCubeQuery::GetMeasureCount() const
{
    const ComPtr<ICube> cubeInterface = CubeInterface();
    return cubeInterface ? static_cast<long>(MeasureLines(cubeInterface->GetMeasureList()).size()) : -1;
}

BOOL CCubeQuery::GetMeasureName(int index, std::string& name) const
{
    name.clear();
    const ComPtr<ICube> cubeInterface = CubeInterface();
    if (!cubeInterface || index < 0)
        return FALSE;
    const std::vector<std::string_view> lines = MeasureLines(cubeInterface->GetMeasureList());
    if (index >= static_cast<int>(lines.size()))
        return FALSE;
    name = lines[index];
    return TRUE;
}

long CCubeQuery::GetDimensionCount() const
{
    const ComPtr<ICube> cubeInterface = CubeInterface();
    if (!cubeInterface)
        return -1;
    const ComPtr<IComponent> copy = ComPtr<IComponent>::Adopt(cubeInterface->CopyNodes());
    return copy ? copy->GetCount(ITEM_CHILD) : 0;
}

long CCubeQuery::GetEdgeNodeCount(int edge) const
{
    if (!HasCube())
        return -1;
    // A cube may lack its page edge: it has no nodes then.
    return static_cast<long>(NodesOf(edge).size());
}

BOOL CCubeQuery::GetNodeName(int edge, int position, std::string& name) const
{
    return NodeText(edge, position, &IEdgeNode::GetName, name);
}

BOOL CCubeQuery::GetNodeDescription(int edge, int position, std::string& description) const
{
    return NodeText(edge, position, &IEdgeNode::GetDescription, description);
}

long CCubeQuery::GetNodeSelCount(int edge, int position) const
{
    const ComPtr<IEdgeNode> node = NodeAt(edge, position);
    return node ? node->GetSelCount() : -1;
}

BOOL CCubeQuery::IsMeasureNode(int edge, int position) const
{
    const ComPtr<IEdgeNode> node = NodeAt(edge, position);
    return node && node->IsMeasureDimension();
}

BOOL CCubeQuery::GetNodeScripts(int edge, int position, std::string& script, std::string& sortScript) const
{
    script.clear();
    sortScript.clear();
    const ComPtr<IComponent> node = QueryAs<IComponent>(NodeAt(edge, position).Get());
    IComponent* selection = nullptr;
    if (!node || !CompGetObject(node.Get(), NODEPROP_SELECTION_OBJECT, &selection) || !selection)
        return FALSE;
    if (!CompGetString(selection, SELPROP_BASE_SCRIPT, script) ||
        !CompGetString(selection, SELPROP_SORT_SCRIPT, sortScript))
    {
        script.clear();
        sortScript.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CCubeQuery::SetNodeScripts(int edge, int position, std::string_view script, std::string_view sortScript)
{
    const ComPtr<IComponent> node = QueryAs<IComponent>(NodeAt(edge, position).Get());
    IComponent* selection = nullptr;
    return node && CompGetObject(node.Get(), NODEPROP_SELECTION_OBJECT, &selection) && selection &&
           CompSetString(selection, SELPROP_BASE_SCRIPT, script) &&
           CompSetString(selection, SELPROP_SORT_SCRIPT, sortScript);
}

BOOL CCubeQuery::ResetEvaluations()
{
    if (!HasCube())
        return FALSE;
    const int edges = cube->GetCount(ITEM_CHILD);
    for (int edge = 0; edge < edges; ++edge)
        for (const ComPtr<IEdgeNode>& node : NodesOf(edge))
            node->ResetEvaluation();
    return TRUE;
}

BOOL CCubeQuery::BuildLabelFetch(std::string& out) const
{
    CAddInSession* const session = Session();
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        if (!EdgeAt(edge))
            return FALSE;
        std::string edgeText;
        for (const ComPtr<IEdgeNode>& node : NodesOf(edge))
        {
            const std::string name(TextOrEmpty(node->GetName()));
            // A dimension whose labels are held by a variable of their own is fetched through that variable.
            std::string variable;
            if (IComponent* const object = session ? session->GetDictionaryObject(name) : nullptr)
                CompGetString(object, DIMPROP_LABEL_VARIABLE, variable);
            edgeText.insert(0, "fetch " + (variable.empty() ? name : variable) + " labeled;");
        }
        out += edgeText;
    }
    return TRUE;
}
