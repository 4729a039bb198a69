// What the source files of the edge node share: its calls of the data manager and of the data dictionary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cube/current_session.h"
#include "cube/data_dictionary.h"
#include "cube/messages.h"
#include "cube/node/edge_node.h"
#include "framework/children.h"
#include "framework/properties.h"
#include "include/dataobjs/dictionary.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/selection.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"
#include "support/text.h"

// Silences the selection object for the length of a scope. With `flag` the node hears of the changes at its end.
class CEdgeNode::Lock : Pinned
{
public:
    explicit Lock(CEdgeNode& node, BOOL flag = FALSE) : m_node(node) { node.LockSelection(FALSE, flag); }
    ~Lock() { m_node.LockSelection(TRUE, TRUE); }

private:
    CEdgeNode& m_node;
};

// One of the three objects that a node keeps on the server.
struct CEdgeNode::ServerObject
{
    PropId name;
    const char* suffix;
    UINT cannotName;
    PropId list; // where the node keeps the object's values
    UINT cannotStore;
    PropId count;
    UINT cannotStoreCount;

    static const ServerObject SELECTION, VISIBLE, UNIVERSE;
};

// A selection's script and its description are held below this length; a description that reaches it is cut there
// and ends in CUT_MARK.
inline constexpr size_t MAX_SCRIPT = 32000;
inline constexpr char CUT_MARK[] = "...";

// Pushes a message whose text has a place for each of the names.
void PushWithNames(UINT message, WORD location, long flags, const std::string& first, const std::string& second = {});

inline DM_HANDLE CurrentTask()
{
    return CurrentSessionHandles.task;
}

inline DM_HANDLE ServerDatabase()
{
    return CurrentSessionHandles.database;
}

// Nothing for a handle that is no text, and for a line that it lacks.
std::optional<std::string> WholeText(DM_HANDLE text);
std::optional<std::string> TextLine(DM_HANDLE text, LONG line);

// The entries of a handle list; any other handle stands for itself.
std::vector<DM_HANDLE> EntriesOf(DM_HANDLE handle);

// These answer nothing on failure, and push no error.
dm::OwnedHandle SelectionFromDimensionText(DM_HANDLE dimension, const std::string& script);
dm::OwnedHandle SelectionOfVariables(DM_HANDLE variables);
dm::OwnedHandle VariableSelection(const std::string& names);

// The index list of the values that the selection has between the two scripts.
dm::OwnedHandle RunSelectionScripts(DM_HANDLE selection, const std::string& before, const std::string& after);

// The scripts that start from a saved selection within a universe, and that save the result under a name.
std::string LimitPreScript(const std::string& selection, const std::string& universe);
std::string LimitPostScript(const std::string& name, const std::string& dimension);

// The host is told that it is busy meanwhile. 0 when the server refuses the text.
DM_HANDLE Transmit(DM_HANDLE text);

// Sends a command whose reply is of no interest. Its four steps fail at `location` and the next three.
BOOL SendCommand(const std::string& command, WORD location);

// Lent. Without a dictionary `noDictionary` is pushed at `location`; without the object, `notFound` at the next.
IComponent* FindInDictionary(const std::string& name, UINT noDictionary, UINT notFound, WORD location);

// -1 when it is not the owner's child.
short ChildIndex(IComponent* owner, IComponent* child);
IComponent* OwnerOf(IComponent* object);
