#include "core/names/name_tree.h"

#include "core/text/text.h"

namespace core
{
namespace
{

const char* KeyOf(NodeRef node)
{
    return node->canonicalForm != 0 ? static_cast<const char*>(Heap_GetAddress(node->canonicalForm))
                                    : StringOf(node->name);
}

NodeRef RootOf(const DMRec* directory)
{
    const TreeHeader* const tree = dm::DataOf<TreeHeader>(directory);
    return tree ? tree->root : NodeRef{};
}

// Where a descent ends: at the node with the key, or at the one under which it belongs.
struct Descent
{
    NodeRef node;
    int comparison = 1;
    LONG depth = 0;

    bool Found() const { return comparison == 0; }
};

Descent Descend(const DMRec* directory, const char* key)
{
    Descent descent;
    for (NodeRef next = RootOf(directory); next && !descent.Found();)
    {
        descent = {next, lstrcmpiA(key, KeyOf(next)), descent.depth + 1};
        next = descent.comparison < 0 ? next->left : next->right;
    }
    return descent;
}

// Changes the counts of the ancestors, each on the side where the node is.
bool CountInAncestors(NodeRef node, LONG change, DMERR_LOCATION location)
{
    for (NodeRef parent = node->parent; parent; node = std::exchange(parent, parent->parent))
    {
        if (Refuse(parent->left != node && parent->right != node, DMMSG_BROKEN_TREE, location))
            return false;
        (parent->left == node ? parent->leftCount : parent->rightCount) += change;
    }
    return true;
}

bool PlantTree(DMRec* directory, NodeRef root)
{
    directory->dataBlock = dm::AllocateBlock(directory->heap, sizeof(TreeHeader)).Detach();
    if (PoolFailed(directory->dataBlock == 0, DMPOOL_NO_BLOCK, 15226))
        return false;
    *dm::DataOf<TreeHeader>(directory) = {root, 1, 1};
    return true;
}

// Makes one subtree of a node's two, by hanging the left below the leftmost node of the right.
NodeRef MergeChildren(TreeHeader& tree, NodeRef node)
{
    if (!node->right)
    {
        tree.totalDepth -= node->leftCount;
        return node->left;
    }
    tree.totalDepth -= node->rightCount;
    if (!node->left)
        return node->right;

    NodeRef leftmost = node->right;
    for (; leftmost->left; leftmost = leftmost->left)
    {
        leftmost->leftCount += node->leftCount;
        tree.totalDepth += node->leftCount;
    }
    leftmost->leftCount = node->leftCount;
    leftmost->left = node->left;
    node->left->parent = leftmost;
    return node->right;
}

} // namespace

LONG CountNodes(const DMRec* directory)
{
    const TreeHeader* const tree = dm::DataOf<TreeHeader>(directory);
    return tree ? tree->count : 0;
}

NodeRef FindNode(const DMRec* directory, const char* key)
{
    const Descent descent = Descend(directory, key);
    return descent.Found() ? descent.node : NodeRef{};
}

NodeRef NthNode(const DMRec* directory, LONG n)
{
    NodeRef node = RootOf(directory);
    while (node && n != node->leftCount)
    {
        const bool toRight = n > node->leftCount;
        n -= toRight ? node->leftCount + 1 : 0;
        node = toRight ? node->right : node->left;
    }
    return node;
}

LONG PositionOfNode(NodeRef node)
{
    LONG position = node->leftCount;
    for (; node->parent; node = node->parent)
    {
        if (node->parent->right == node)
            position += node->parent->leftCount + 1;
    }
    return position;
}

std::vector<NodeRef> NodesInOrder(const DMRec* directory)
{
    std::vector<NodeRef> nodes;
    std::vector<NodeRef> pending;
    for (NodeRef node = RootOf(directory); node || !pending.empty(); node = nodes.back()->right)
    {
        for (; node; node = node->left)
            pending.push_back(node);
        nodes.push_back(pending.back());
        pending.pop_back();
    }
    return nodes;
}

bool InsertNode(DMRec* directory, NodeRef node)
{
    TreeHeader* const tree = dm::DataOf<TreeHeader>(directory);
    if (!tree)
        return PlantTree(directory, node);
    if (NeedsRebuild(*tree))
        Rebuild(*tree, NodesInOrder(directory));

    const Descent descent = Descend(directory, KeyOf(node));
    if (Refuse(descent.Found(), DMMSG_NAME_IN_DIRECTORY, 16710))
        return false;
    (descent.comparison < 0 ? descent.node->left : descent.node->right) = node;
    node->parent = descent.node;
    ++tree->count;
    tree->totalDepth += descent.depth + 1;
    // The node is in the tree now, whatever is found above it.
    CountInAncestors(node, 1, 16711);
    return true;
}

bool DeleteNode(DMRec* directory, const char* key)
{
    const Descent descent = Descend(directory, key);
    const NodeRef node = descent.node;
    if (Refuse(!descent.Found(), DMMSG_NAME_NOT_IN_DIRECTORY, 16610) || !CountInAncestors(node, -1, 16612))
        return false;

    TreeHeader& tree = *dm::DataOf<TreeHeader>(directory);
    const NodeRef heir = MergeChildren(tree, node);
    const NodeRef parent = node->parent;
    if (heir)
        heir->parent = parent;
    if (parent)
        (parent->left == node ? parent->left : parent->right) = heir;
    else
        tree.root = heir;
    tree.totalDepth -= descent.depth;

    const OwnedBlock canonicalForm(node->canonicalForm);
    const OwnedBlock deleted(node.block);
    const OwnedBlock emptyHeader(--tree.count == 0 ? std::exchange(directory->dataBlock, 0) : 0);
    return true;
}

} // namespace core
