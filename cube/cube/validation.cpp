// Checking a definition, which may come from a workbook of long ago, against the server as it is now.
#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "cube/current_session.h"
#include "cube/data_dictionary.h"
#include "cube/module.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "support/text.h"

namespace
{
constexpr long SUMMARY_ERROR_FLAGS = 1024;

// The message has a place for one name.
bool FailNaming(UINT message, std::string_view name, WORD location)
{
    // Only the first %s is replaced; a message without one goes out as it stands and the name is
    // lost.
    std::string text = CubeText(message);
    if (const size_t place = text.find("%s"); place != std::string::npos)
        text.replace(place, 2, name);
    // The answer is false in every case, so a check can end in this call or put it behind an ||.
    PushCubeErrorText(text.c_str(), location);
    return false;
}

// Null after an error at `location` or the one after it.
ComPtr<IDatabaseSession> RequireSession(WORD location)
{
    // The two errors take neighbouring locations. CheckSession passes 9404 and so uses 9405 as
    // well; CheckDatabaseOf passes 9411, which takes 9412 too, and its own next error is 9413.
    if (!CurrentDatabase())
        return Failed(MSG_NO_CURRENT_DATABASE, location);
    const ComPtr<IDatabaseSession> session = CurrentSession();
    return session ? session : Failed(MSG_NOT_A_SESSION, location + 1);
}

// Needed only by a cube directly under a class object. Success also renews the shared
// CurrentSessionHandles.
bool CheckSession()
{
    const ComPtr<IDatabaseSession> session = RequireSession(9404);
    if (!session || !session->CheckStandardDatabases())
        return false;
    session->GetHandles(&CurrentSessionHandles);
    return true;
}

bool CheckDatabaseOf(CEdgeNode& node)
{
    std::string database;
    if (!CompGetString(&node, OBJPROP_DATABASE, database))
        return Fail(MSG_NO_DATA_FILE_NAME, 9410);
    const ComPtr<IDatabaseSession> session = RequireSession(9411);
    return session &&
           (session->IsDatabaseAttached(database.c_str()) || FailNaming(MSG_DATABASE_NOT_ATTACHED, database, 9413));
}

// The first ordinary dimension stands for all of them.
bool CheckDimensionDatabase(CCube& cube)
{
    // The walk ends at the first node that is not the measure dimension, and the answer for that
    // node is the answer for the cube. A cube with nothing but measures passes without a database
    // being looked at.
    for (IComponent* edge : CompChildren(&cube))
    {
        if (!CEdge::From(edge))
            return Fail(MSG_EDGE_MISSING, 9408);
        // This catches an empty edge only if it comes before the first ordinary dimension. Edges
        // behind that one are left to CheckEdges, which lets the page edge be empty.
        if (edge->GetCount(ITEM_CHILD) == 0)
            return Fail(MSG_EDGE_EMPTY, 9414);
        for (IComponent* child : CompChildren(edge))
        {
            CEdgeNode* node = CEdgeNode::From(child);
            if (!node)
                return Fail(MSG_NODE_MISSING, 9409);
            if (!node->IsMeasureDimension())
                return CheckDatabaseOf(*node);
        }
    }
    return true;
}

bool CheckMeasures(CEdgeNode& node, IDataDictionary& dictionary, BOOL repair)
{
    if (!node.ValidateFormatList(repair))
        return false;
    // The server refuses the whole script when one of its measures has gone; the names last known tell which.
    const std::string lastKnown = CompString(&node, NODEPROP_VARIABLE);
    // The last known names must be read before this reset, because the list asked for afterwards
    // can come back empty.
    node.ResetEvaluation();
    const std::string selected = node.GetVariableName();
    const std::string& list = selected.empty() ? lastKnown : selected;
    // The names are views into `list`, which refers to one of the two strings above, so both
    // strings must outlive the loop.
    const std::vector<std::string_view> names = Split(list, '\n');
    for (const std::string_view& name : names)
    {
        IComponent* measure = nullptr;
        // The name is copied because a view has no terminating zero. Empty entries are skipped, so
        // an empty list gets through the loop and fails at the end.
        if (!name.empty() && !dictionary.GetObject(std::string(name).c_str(), &measure))
            return FailNaming(MSG_MEASURE_GONE, name, &name == &names.back() ? 9416 : 9417);
    }
    // Finding every last known name in the dictionary is not enough: with nothing selected now,
    // the check still fails.
    return !selected.empty() || Fail(MSG_NO_MEASURES, 9415);
}

bool CheckEdges(CCube& cube, BOOL repair)
{
    for (WORD index = 0; index < cube.GetCount(ITEM_CHILD); ++index)
    {
        CEdge* edge = cube.EdgeAt(index);
        if (!edge)
            return Fail(MSG_EDGE_MISSING, 9418);
        // Edges before CUBE_EDGE_PAGE must hold a dimension. From that index on an empty edge is
        // passed over, without a refresh.
        const bool empty = edge->Interface().GetDimensionCount() == 0;
        if (empty && index < CUBE_EDGE_PAGE)
            return Fail(MSG_EDGE_EMPTY, 9419);
        if (!empty && !edge->Interface().RefreshNodesFromDictionary(repair))
            return false;
    }
    return true;
}

bool CheckLayout(CCube& cube, IDataDictionary& dictionary, BOOL repair)
{
    CEdgeNode* measures = cube.MeasureNode();
    if (!measures)
        return Fail(MSG_NO_MEASURE_NODE, 9406);
    // The count has to exceed the index CUBE_EDGE_DOWN, or there is no edge at that index.
    if (cube.GetCount(ITEM_CHILD) <= CUBE_EDGE_DOWN)
        return Fail(MSG_TOO_FEW_EDGES, 9407);
    // The first check to fail ends the chain, so its error is not followed by errors of the later
    // ones.
    return CheckDimensionDatabase(cube) && CheckMeasures(*measures, dictionary, repair) && CheckEdges(cube, repair);
}

// Nothing when the cube's parent has failed, which has then said so itself.
std::optional<bool> CheckDefinition(CCube& cube, BOOL quiet, BOOL repair)
{
    const ComPtr<IDataDictionary> dictionary = GetDataDictionary();
    if (!dictionary)
        return Fail(MSG_DICTIONARY_UNAVAILABLE, 9401);
    IComponent* parent = cube.Parent();
    if (!parent)
        return Fail(MSG_NO_PARENT, 9402);
    // The chain of parents ends here: a cube under a class object checks the session itself, while
    // a cube under another cube relies on that parent's validation for it.
    if (parent->GetFlags() & OBJFLAG_CLASS)
        return CheckSession() && CheckLayout(cube, *dictionary, repair);

    const ComPtr<ICube> parentCube = QueryAs<ICube>(parent);
    if (!parentCube)
        return Fail(MSG_NO_INTERFACE, 9403);
    // The parent is validated first, with the same flags, and this cube's layout is looked at only
    // if the parent passes.
    if (!parentCube->ValidateDefinition(quiet, repair))
        return std::nullopt;
    return CheckLayout(cube, *dictionary, repair);
}

BOOL Invalidate(CCube& cube, UINT message, WORD location)
{
    cube.MarkLimitTested();
    PushCubeError(message, location, SUMMARY_ERROR_FLAGS);
    return FALSE;
}
} // namespace

BOOL CCubePart::ValidateDefinition(BOOL quiet, BOOL repair)
{
    CCube& cube = Owner();
    // Tested before BeginValidation, so a call that comes back to the same cube is refused instead
    // of recursing.
    if (cube.IsValidating())
        return Invalidate(cube, MSG_VALIDATION_RUNNING, 9400);
    // Held in a variable until the method returns, so it also spans Refresh and ShowErrors below.
    const auto validating = cube.BeginValidation();

    const std::optional<bool> sound = CheckDefinition(cube, quiet, repair);
    // No summary error is added here and ShowErrors is not called.
    if (!sound.has_value())
        return FALSE;
    Variant reevaluate = Variant::Bool(true);
    // A sound definition is not yet a valid cube: the result of Refresh decides. An unsound one is
    // not refreshed.
    const BOOL valid = *sound ? Refresh(&reevaluate) : Invalidate(cube, MSG_DEFINITION_INVALID, 9420);
    if (IRarizaDervices* services = HostServices(); services && !quiet)
        services->ShowErrors();
    return valid;
}
