/*
 * Checks removeLeaf against btDbvt's own remove, and the list of spare nodes it fills. Two trees
 * get the same boxes from one seed and lose the same leaves in the same shuffled order; after each
 * removal both are written out as text and must match exactly. Nodes taken out collect in a vector
 * owned by the caller, which newNode draws from, keepNode adds to, and the test frees at the end.
 */
#include "tree_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A tree as text, depth first: every box to the last bit, and each leaf's number.
void describe(const btDbvtNode* node, std::string& out) {
    if (!node) return;
    char box[160];
    const btVector3 &lo = node->volume.Mins(), &hi = node->volume.Maxs();
    // %a prints a float in hexadecimal without rounding, so boxes that differ in the last bit give
    // different text.
    std::snprintf(box, sizeof box, "[%a %a %a|%a %a %a]", lo.x(), lo.y(), lo.z(), hi.x(), hi.y(), hi.z());
    out += box;
    // A node keeps `data` and `childs` in the same storage, so the number may be read only once
    // the node is known to be a leaf.
    if (node->isleaf()) {
        out += std::to_string(reinterpret_cast<std::uintptr_t>(node->data)) + " ";
        return;
    }
    out += "(";
    describe(node->childs[0], out);
    describe(node->childs[1], out);
    out += ")";
}

std::string describe(const btDbvt& tree) {
    std::string out;
    describe(tree.m_root, out);
    return out + " leaves " + std::to_string(tree.m_leaves);
}

// The same boxes, inserted one by one the way btDbvt does, give the same tree every time.
std::vector<btDbvtNode*> fill(btDbvt& tree, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(-20.0f, 20.0f), size(0.1f, 3.0f);
    std::vector<btDbvtNode*> leaves;
    for (int i = 0; i < count; ++i) {
        const btVector3 centre(at(random), at(random) * 0.1f, at(random));
        const btVector3 half(size(random), size(random), size(random));
        // The insertion index is stored as the leaf's data, so describe() shows which leaf sits
        // where, and leaves[i] is the node for box i.
        leaves.push_back(
            tree.insert(btDbvtVolume::FromCE(centre, half), reinterpret_cast<void*>(static_cast<std::uintptr_t>(i))));
    }
    return leaves;
}

TEST(TreeNodes, TakingLeavesOutLeavesTheTreeThatBulletsOwnRemovalLeaves) {
    struct Case {
        int leaves;
        unsigned seed;
    };
    // The small trees reach the special cases: a leaf that is the root, and a sibling that becomes
    // the root.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{60, 4}, Case{500, 5}}) {
        SCOPED_TRACE(c.leaves);
        btDbvt theirs, ours;
        const std::vector<btDbvtNode*> theirLeaves = fill(theirs, c.leaves, c.seed);
        const std::vector<btDbvtNode*> ourLeaves = fill(ours, c.leaves, c.seed);
        ASSERT_EQ(describe(theirs), describe(ours));
        std::vector<int> order(static_cast<std::size_t>(c.leaves));
        for (int i = 0; i < c.leaves; ++i) order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(c.seed + 100));
        std::vector<btDbvtNode*> spare;
        // keepNode frees what does not fit, so the room must cover all nodes: n leaves have n - 1
        // inner nodes, for example 3 + 2 = 5 with room for 6.
        spare.reserve(2 * order.size());
        for (int i : order) {
            theirs.remove(theirLeaves[static_cast<std::size_t>(i)]);
            removeLeaf(ours, ourLeaves[static_cast<std::size_t>(i)], spare);
            ASSERT_EQ(describe(theirs), describe(ours)) << "after leaf " << i;
        }
        EXPECT_EQ(ours.m_root, nullptr);
        EXPECT_EQ(spare.size(), 2 * order.size() - 1) << "every leaf and inner node is kept";
        // Sorting puts equal pointers side by side; a node kept twice would be freed twice by the
        // loop below.
        std::sort(spare.begin(), spare.end());
        EXPECT_EQ(std::adjacent_find(spare.begin(), spare.end()), spare.end()) << "none kept twice";
        for (btDbvtNode* node : spare) btAlignedFree(node);
    }
}

TEST(TreeNodes, SparesAreHandedOutAgainLastFirstAndBeyondTheirRoomFreed) {
    std::vector<btDbvtNode*> spare;
    spare.reserve(2);
    btDbvtNode* a = newNode(spare);
    btDbvtNode* b = newNode(spare);
    btDbvtNode* c = newNode(spare);
    // Leaves a stale parent in the node, so the check further down proves that newNode clears it.
    a->parent = b;
    keepNode(spare, a);
    keepNode(spare, b);
    keepNode(spare, c); // no room left: freed at once (the sanitizer's leak check sees it otherwise)
    // `c` is already freed and must not be used from here on.
    EXPECT_EQ(spare, (std::vector<btDbvtNode*>{a, b}));
    EXPECT_EQ(spare.capacity(), 2u) << "keeping never grows the list";
    btDbvtNode* first = newNode(spare);
    btDbvtNode* second = newNode(spare);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    EXPECT_TRUE(second->isleaf() && !second->parent) << "a node handed out again starts empty";
    EXPECT_TRUE(spare.empty());
    // The list is empty and no tree holds these two, so the test has to free them itself.
    btAlignedFree(first);
    btAlignedFree(second);
}

} // namespace
