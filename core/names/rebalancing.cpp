// Rebuilds a tree that has grown too deep, in one pass over its nodes in order. Numbered from 1, a node's level in a
// complete tree is the number of trailing zero bits of its number, plus one.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "core/names/name_tree.h"

namespace core
{
namespace
{

constexpr LONG FEWEST_TO_REBUILD = 19;
constexpr double SHALLOWEST_TO_REBUILD = 10;

// The node placed last on each level. Level 0, below the leaves, and the one above the root stay empty.
using LastOnLevel = std::array<NodeRef, DM_SLOT_SHIFT + 3>;

void HangRight(NodeRef parent, NodeRef child)
{
    parent->right = child;
    child->parent = parent;
}

void PlaceNode(LastOnLevel& last, NodeRef node, int level, LONG nodesToCome)
{
    const LONG fullSubtree = (1L << (level - 1)) - 1;
    node->leftCount = fullSubtree;
    node->rightCount = std::min(nodesToCome, fullSubtree);
    node->parent = {};
    node->right = {};
    node->left = last[level - 1];
    if (node->left)
        node->left->parent = node;
    last[level] = node;
    if (const NodeRef above = last[level + 1]; above && !above->right)
        HangRight(above, node);
}

// Unless the tree is complete, the last subtrees still lack a parent. Answers by how many levels they were raised.
LONG CompleteRightSpine(const LastOnLevel& last, int level)
{
    LONG raised = 0;
    while (level > 2)
    {
        const NodeRef top = last[level];
        int below = level - 1;
        if (!top->right)
        {
            // The orphan is the highest last node that is not on the right spine of the left subtree.
            NodeRef spine = top->left->right;
            while (spine && spine == last[--below])
                spine = spine->right;
            if (spine)
            {
                HangRight(top, last[below]);
                raised += level - below - 1;
            }
        }
        level = below;
    }
    return raised;
}

} // namespace

bool NeedsRebuild(const TreeHeader& tree)
{
    if (tree.count < FEWEST_TO_REBUILD)
        return false;
    const double averageDepth = static_cast<double>(tree.totalDepth) / tree.count;
    const double balancedDepth = std::log2(tree.count + 1.0) - 1;
    return averageDepth >= SHALLOWEST_TO_REBUILD && averageDepth >= 2 * balancedDepth;
}

void Rebuild(TreeHeader& tree, const std::vector<NodeRef>& nodesInOrder)
{
    const int levels = static_cast<int>(std::bit_width(nodesInOrder.size()));
    LastOnLevel last{};
    tree.totalDepth = 0;
    for (LONG number = 1; number <= tree.count; ++number)
    {
        const int level = std::countr_zero(static_cast<DWORD>(number)) + 1;
        PlaceNode(last, nodesInOrder[number - 1], level, tree.count - number);
        tree.totalDepth += levels - level + 1;
    }
    tree.root = last[levels];
    tree.totalDepth -= CompleteRightSpine(last, levels);
}

} // namespace core
