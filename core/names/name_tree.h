// The binary search tree behind a name directory, ordered without regard to case. Nodes count their subtrees, so that
// positions are cheap. Names that arrive in order make long chains between rebuilds, so nothing here recurses.
#pragma once

#include <vector>

#include "core/checks.h"

namespace core
{

struct TreeNode;

// A node by its pool handle.
struct NodeRef
{
    DWORD block = 0;

    TreeNode* operator->() const { return static_cast<TreeNode*>(Heap_GetAddress(block)); }
    explicit operator bool() const { return block != 0; }
    bool operator==(const NodeRef&) const = default;
};

struct TreeNode
{
    NodeRef left;
    NodeRef right;
    RecRef name;
    LONG leftCount;
    LONG rightCount;
    NodeRef parent;
    DWORD canonicalForm; // this and the next: in a companion tree only
    NodeRef mainNode;
};
static_assert(sizeof(TreeNode) == 32);

struct TreeHeader
{
    NodeRef root;
    LONG count;
    LONG totalDepth; // of all nodes, the root counting 1; only an estimate once the tree has been rebuilt
};
static_assert(sizeof(TreeHeader) == 12);

// Reading. `directory` is the record whose data block is the tree's header; it has none while empty.
LONG CountNodes(const DMRec* directory);
NodeRef FindNode(const DMRec* directory, const char* key);
NodeRef NthNode(const DMRec* directory, LONG n);
LONG PositionOfNode(NodeRef node);
std::vector<NodeRef> NodesInOrder(const DMRec* directory);

// Both report their failure. The tree frees a node that it deletes, and never one that it refused.
bool InsertNode(DMRec* directory, NodeRef node);
bool DeleteNode(DMRec* directory, const char* key);

bool NeedsRebuild(const TreeHeader& tree);
void Rebuild(TreeHeader& tree, const std::vector<NodeRef>& nodesInOrder);

} // namespace core
