// Defining a cube from measures, and adding further ones.
#include <algorithm>

#include "cube/cube/cube_part.h"
#include "cube/cube/measure_dimensions.h"
#include "cube/cube/messages.h"
#include "cube/current_session.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "include/dataobjs/dimension.h"
#include "support/text.h"

namespace
{
// One dimension for the across edge and one for the down edge. The same number picks the
// two-dimension layout in DefaultPlace.
constexpr size_t FEWEST_DIMENSIONS = 2;

// Where one dimension goes. The location in the last field doubles as the flag for making the edge
// and as the error location when that fails.
struct Place
{
    short edge;
    short position;
    WORD newEdgeLocation; // not 0 when the dimension starts its edge
};

// Two dimensions go across, the third down, and each further one to the front of the page edge.
Place DefaultPlace(size_t index, size_t count)
{
    // With five dimensions, 0 and 1 go across, 2 starts the down edge, 3 starts the page edge and
    // 4 is put in front of it, so the page reads 4, 3. An entry that makes an edge must come
    // before those that merely add to it.
    constexpr Place places[] = {
        {CUBE_EDGE_ACROSS, 0, 9208}, {CUBE_EDGE_ACROSS, 1, 0}, {CUBE_EDGE_DOWN, 0, 9210},
        {CUBE_EDGE_PAGE, 0, 9211},   {CUBE_EDGE_PAGE, 0, 0},
    };
    // By the table the second of two dimensions would go across and leave nothing to go down, so
    // here it starts the down edge.
    if (index == 1 && count == FEWEST_DIMENSIONS)
        return {CUBE_EDGE_DOWN, 0, 9209};
    // Indexes past the table use its last entry: for index 7, min(7, 4) gives 4, the front of the
    // existing page edge.
    return places[std::min(index, std::size(places) - 1)];
}

// Collecting takes repeated measures out of their folder, which must not be the caller's.
ComPtr<IComponent> WorkingCopy(IComponent* measure)
{
    DWORD flags = CREATE_NAMED | CREATE_WITH_CHILDREN;
    ComPtr<IComponent> copy;
    if (!measure || !measure->Copy(&flags, copy.Put()) || !copy)
        return nullptr;
    copy->SetFlags(OBJFLAG_HAS_CLASS_NUMBER, TRUE);
    return copy;
}

// InsertNode hands over a reference, which is released at the end of the statement. The pointer
// returned is lent and relies on the edge holding its node.
CEdgeNode* NewNode(CEdge& edge, short position)
{
    return CEdgeNode::From(ComPtr<IEdgeNode>::Adopt(edge.Interface().InsertNode(position)).Get());
}

// The dimension is checked before the edge is touched, so an object that is no dimension does not
// cost the cube an edge.
bool PlaceDimension(CCube& cube, IComponent* dimension, const Place& place, IComponent* measures)
{
    short kind = 0;
    if (!dimension)
        return Fail(MSG_CANNOT_READ_CHILD, 9206);
    if (!CompReadShort(dimension, DIMPROP_KIND, &kind))
        return Fail(MSG_NOT_A_DIMENSION, 9207);
    // Done just for the dimension that starts an edge; replacing it again for a later one would
    // lose the nodes placed before.
    if (place.newEdgeLocation && !ComPtr<IEdge>::Adopt(cube.Interface().ReplaceEdge(place.edge)))
        return Fail(MSG_EDGE_NOT_MADE, place.newEdgeLocation);

    // The edge exists by now: it was made just above, or by an earlier dimension in the order that
    // DefaultPlace gives.
    CEdgeNode* node = NewNode(*cube.EdgeAt(place.edge), place.position);
    if (!node)
        return Fail(MSG_NODE_NOT_MADE, 9212);
    if (kind == DIMKIND_MEASURE)
        return node->DefineMeasureNode(measures, dimension) || Fail(MSG_MEASURE_NODE_NOT_DEFINED, 9214);
    return node->SetDimension(dimension) || Fail(MSG_CANNOT_SET_DIMENSION, 9213);
}

// Inserting at 0 puts the latest dimension first: adding A and then B to a page that holds C gives
// B, A, C.
bool AddToPage(CEdge* page, IComponent* dimension)
{
    if (!page)
        return Fail(MSG_EDGE_NOT_MADE, 9256);
    if (!dimension)
        return Fail(MSG_CANNOT_READ_CHILD, 9257);
    CEdgeNode* node = NewNode(*page, 0);
    if (!node)
        return Fail(MSG_NODE_NOT_MADE, 9258);
    return node->SetDimension(dimension) || Fail(MSG_CANNOT_SET_DIMENSION, 9259);
}

ComPtr<IComponent> MeasuresNamed(const char* names, WORD location)
{
    ComPtr<IComponent> measures = ResolveDataRarizad(TextOrEmpty(names));
    if (!measures)
        PushCubeError(MSG_MEASURE_NOT_RESOLVED, location);
    return measures;
}

// Null after an error.
ComPtr<IComponent> MeasuresIn(VARIANT* value)
{
    if (const char* names = VarToStringOrNull(value))
        return MeasuresNamed(std::string(names).c_str(), 9250);
    IComponent* object = VarToComponent(value);
    if (!object)
        PushCubeError(MSG_NO_MEASURES, 9250);
    // Share rather than Adopt, since the VARIANT keeps its own reference.
    return ComPtr<IComponent>::Share(object);
}
} // namespace

BOOL CCubePart::DefineFromMeasure(IComponent* measure)
{
    const ComPtr<IComponent> measures = WorkingCopy(measure);
    if (!measures)
        return Fail(MSG_DIMENSIONS_NOT_COLLECTED, 9215);
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 9201);

    ComPtr<IComponent> folder;
    std::string dimensionNames;
    std::string variables;
    if (!CollectMeasureDimensions(measures.Get(), folder, dimensionNames, variables))
        return Fail(MSG_DIMENSIONS_NOT_COLLECTED, 9202);
    // Both kinds of name are registered before the first edge is replaced, so a refusal leaves the
    // layout as it was.
    if (!RegisterDimensions(dimensionNames))
        return Fail(MSG_DIMENSIONS_NOT_REGISTERED, 9203);
    if (!RegisterVariables(variables))
        return Fail(MSG_VARIABLES_NOT_REGISTERED, 9204);

    // These are plain pointers to the folder's children, so the folder has to outlive the loop
    // below.
    const std::vector<IComponent*> dimensions = CompChildren(folder.Get());
    if (dimensions.size() < FEWEST_DIMENSIONS)
        return Fail(MSG_TOO_FEW_DIMENSIONS, 9205);
    for (size_t index = 0; index < dimensions.size(); ++index)
    {
        if (!PlaceDimension(Owner(), dimensions[index], DefaultPlace(index, dimensions.size()), measures.Get()))
            return FALSE;
    }
    return TRUE;
}

BOOL CCubePart::AddMeasure(IComponent* measure, BOOL* added)
{
    // Gives the reference a target when the caller passes null. Clearing it first makes each early
    // return report that nothing was added.
    BOOL unwanted = FALSE;
    BOOL& grown = added ? *added : unwanted;
    grown = FALSE;
    const ComPtr<IComponent> measures = WorkingCopy(measure);
    if (!measures)
        return Fail(MSG_DIMENSIONS_NOT_COLLECTED, 9261);
    CEdgeNode* measureNode = Owner().MeasureNode();
    if (!measureNode)
        return Fail(MSG_NO_MEASURE_NODE, 9251);
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 9252);

    ComPtr<IComponent> newDimensions;
    std::string dimensions;
    std::string variables;
    // The lists start with the names the cube already has, so that collecting adds just what is
    // new to it.
    Owner().GatherNodeNames(dimensions, variables, false);
    // A length in characters, not a count of names. If the text is 12 characters long before
    // collecting and still 12 after it, no variable was new.
    const size_t known = variables.size();
    if (!CollectMeasureDimensions(measures.Get(), newDimensions, dimensions, variables))
        return Fail(MSG_DIMENSIONS_NOT_COLLECTED, 9253);
    if (variables.size() == known)
        return TRUE;
    // There may be new variables without new dimensions. The text also holds the names gathered
    // from the cube, so it is not empty merely because nothing was added.
    if (newDimensions && !RegisterDimensions(dimensions))
        return Fail(MSG_DIMENSIONS_NOT_REGISTERED, 9254);
    if (!RegisterVariables(variables))
        return Fail(MSG_VARIABLES_NOT_REGISTERED, 9255);

    for (IComponent* dimension : CompChildren(newDimensions.Get()))
    {
        // Asked for inside the loop, so a cube that gains no dimension is not given a page edge.
        if (!AddToPage(RequirePageEdge(), dimension))
            return FALSE;
    }
    // The measure node is redefined last, once the new dimensions have their nodes, and its answer
    // becomes the caller's added flag.
    grown = measureNode->DefineMeasureNode(measures.Get(), nullptr);
    return grown || Fail(MSG_MEASURE_NODE_NOT_DEFINED, 9260);
}

BOOL CCubePart::DefineFromMeasureName(const char* name)
{
    const ComPtr<IComponent> measures = MeasuresNamed(name, 9200);
    return measures && DefineFromMeasure(measures.Get());
}

BOOL CCubePart::AddMeasureByName(const char* name, BOOL* added)
{
    const ComPtr<IComponent> measures = MeasuresNamed(name, 9250);
    return measures && AddMeasure(measures.Get(), added);
}

BOOL CCubePart::AddMeasureVariant(VARIANT* measure)
{
    // Read before anything is done, because defining the cube creates the measure node. Without
    // one the cube is defined from the measures; with one they are added to it.
    const bool defined = Owner().MeasureNode();
    const std::string names(TextOrEmpty(VarToStringOrNull(measure)));
    // Starts as TRUE because the defining calls do not report it. Only the adding calls can clear
    // it, and then no change is announced for measures the cube had already.
    BOOL added = TRUE;
    BOOL done = FALSE;
    if (!names.empty())
        done = defined ? AddMeasureByName(names.c_str(), &added) : DefineFromMeasureName(names.c_str());
    else if (const ComPtr<IComponent> object = MeasuresIn(measure))
        done = defined ? AddMeasure(object.Get(), &added) : DefineFromMeasure(object.Get());
    if (done && added)
        NotifyDefinitionChanged(0);
    return done;
}

BOOL CCubePart::CheckMeasureVariant(VARIANT* measure)
{
    // Scripts learn the outcome from the error stack; the answer has always been 0.
    MeasuresIn(measure);
    return FALSE;
}

// Without a measure node the answer is an empty text, not null, and an error is pushed.
const char* CCubePart::GetMeasureList()
{
    CEdgeNode* node = Owner().MeasureNode();
    m_text = node ? node->GetVariableName() : "";
    if (!node)
        PushCubeError(MSG_NO_MEASURE_NODE, 9300);
    return m_text.c_str();
}

BOOL CCubePart::ResetMeasureSelection()
{
    CEdgeNode* node = Owner().MeasureNode();
    return node ? node->DiscardEvaluation() : Fail(MSG_NO_MEASURE_NODE, 9450);
}
