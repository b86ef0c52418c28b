/*
 * Recycles tree nodes through a spare list the caller holds, and unhooks leaves from a tree while
 * keeping its links, boxes and leaf count in step.
 */
#include "tree_nodes.h"

#include <new>

namespace engine {

btDbvtNode* newNode(std::vector<btDbvtNode*>& spare) {
    // Bullet's aligned allocator is used because keepNode gives nodes back through btAlignedFree.
    if (spare.empty()) return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    btDbvtNode* node = spare.back();
    spare.pop_back();
    return new (node) btDbvtNode();
}

void keepNode(std::vector<btDbvtNode*>& spare, btDbvtNode* node) {
    // Pushing only within the capacity keeps the list from ever reallocating; one with nothing
    // reserved keeps no spares.
    if (spare.size() < spare.capacity()) spare.push_back(node);
    else btAlignedFree(node);
}

void removeLeaf(btDbvt& tree, btDbvtNode* leaf, std::vector<btDbvtNode*>& spare) {
    auto side = [](const btDbvtNode* node) { return node->parent->childs[1] == node ? 1 : 0; };
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
    } else {
        btDbvtNode* parent = leaf->parent;
        btDbvtNode* above = parent->parent;
        // An inner node has two children, so once the leaf goes the sibling takes the parent's
        // place and the parent is spare too.
        btDbvtNode* sibling = parent->childs[1 - side(leaf)];
        if (above) {
            above->childs[side(parent)] = sibling;
            sibling->parent = above;
            // Boxes shrink upwards until one does not change.
            for (; above; above = above->parent) {
                const btDbvtVolume before = above->volume;
                Merge(above->childs[0]->volume, above->childs[1]->volume, above->volume);
                if (!NotEqual(before, above->volume)) break;
            }
        } else {
            tree.m_root = sibling;
            sibling->parent = nullptr;
        }
        keepNode(spare, parent);
    }
    keepNode(spare, leaf);
    --tree.m_leaves;
}

} // namespace engine
