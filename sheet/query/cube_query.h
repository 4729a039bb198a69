// CCubeQuery holds the two components that define a query: a cube of the data cube component and the Selector bound
// to it. It wraps their interfaces (each call gets and releases what it needs), turns the cube's state into the
// counts and texts the add-in uses, and turns both components into hex text and back for the definition sheet.
// Edges count 0 across, 1 down, 2 page; positions from 0 within an edge. Failures answer 0, -1 or "" and show nothing
// themselves; the run time shows the components' own errors.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "include/component.h"
#include "include/selector.h"
#include "support/com_ptr.h"
#include "support/scope.h"

struct ICube;
struct IEdge;
struct IEdgeNode;
class CQueryDoc;

// The Selector's properties are those of include/selector.h; this mode marks a run that the add-in started.
inline constexpr long SELECTOR_RUN_BY_ADD_IN = 0x8000;
inline constexpr char SELECTOR_NAME[] = "Selector";

// Above this product of the two selection sizes a layout move swaps rather than inserts.
inline constexpr long SWAP_THRESHOLD = 5000;

// The names of a layout, per edge, in node order.
struct EdgeLayout
{
    std::vector<std::string> across;
    std::vector<std::string> down;
    std::vector<std::string> page;
};

// Shows the errors that the components have pushed.
void ShowPendingErrors();

class CCubeQuery : Pinned
{
public:
    CCubeQuery() = default;
    ~CCubeQuery() = default;

    // For the first measure of a new query: a new cube from the measure (or several, joined by line feeds), and its
    // Selector. Needs a connected session.
    BOOL CreateCube(std::string_view measure);
    BOOL AddMeasure(std::string_view measure);

    long GetMeasureCount() const; // -1 without cube
    BOOL GetMeasureName(int index, std::string& name) const;
    long GetDimensionCount() const;        // nodes of all edges; -1 without cube
    long GetEdgeNodeCount(int edge) const; // -1 without cube

    BOOL GetNodeName(int edge, int position, std::string& name) const;
    BOOL GetNodeDescription(int edge, int position, std::string& description) const;
    long GetNodeSelCount(int edge, int position) const; // -1 for a missing node
    BOOL IsMeasureNode(int edge, int position) const;
    BOOL GetNodeScripts(int edge, int position, std::string& script, std::string& sortScript) const;
    BOOL SetNodeScripts(int edge, int position, std::string_view script, std::string_view sortScript);

    // By description first, else by name.
    BOOL LocateDimension(std::string_view name, int& edge, int& position) const;
    BOOL MoveNode(int toEdge, int toPosition, int fromEdge, int fromPosition, BOOL swap);
    BOOL ApplyLayout(const EdgeLayout& layout);
    // The same from "!"-separated name lists.
    BOOL ApplyLayoutLists(std::string_view across, int acrossCount, std::string_view down, int downCount,
                          std::string_view page, int pageCount);
    BOOL ResetEvaluations();

    // Appends one "fetch <variable> labeled;" per dimension, in result order. 0 at an edge that the cube lacks.
    BOOL BuildLabelFetch(std::string& out) const;

    // Runs the Selector on the dimension named by `text` (all when empty) until the selections fit the add-in's
    // budget. Answers the Selector's "changed".
    long RunSelector(CQueryDoc& document, std::string_view text);
    // The same loop with the Selector's mode left as the user set it, as the Selector command runs it.
    long RunSelectorLoop(CQueryDoc& document, std::string_view text);
    // Expands or collapses member m of result dimension d, as the server's drill function decides. A member that the
    // server has nothing to drill for is told apart from a drill that failed, whose error has been pushed or shown.
    enum class Drill
    {
        Done,
        NothingThere,
        Failed,
    };
    Drill DrillMember(CQueryDoc& document, std::string_view dimension, int d, int m);

    // The persisted states as hex text ("" on failure), and back. Loading needs a connected session.
    BOOL SaveCubeStream(std::string& hex) const;
    BOOL SaveSelectorStream(std::string& hex) const;
    BOOL LoadCubeStream(std::string_view hex);
    BOOL LoadSelectorStream(std::string_view hex);

    BOOL HasCube() const { return cubeValid && cube; }
    BOOL HasSelector() const { return selectorValid && selector; }

    // Lent; null without one.
    IComponent* Cube() const { return HasCube() ? cube.Get() : nullptr; }
    IComponent* Selector() const { return HasSelector() ? selector.Get() : nullptr; }

    bool cubeValid = false;
    bool selectorValid = false;
    ComPtr<IComponent> cube;
    ComPtr<IComponent> selector;

private:
    ComPtr<ICube> CubeInterface() const;
    ComPtr<IEdge> EdgeAt(int edge) const;
    ComPtr<IEdgeNode> NodeAt(int edge, int position) const;
    // In node order; none for an edge that the cube lacks.
    std::vector<ComPtr<IEdgeNode>> NodesOf(int edge) const;
    BOOL NodeText(int edge, int position, const char* (STDMETHODCALLTYPE IEdgeNode::*read)(), std::string& text) const;
    void Release();
};
