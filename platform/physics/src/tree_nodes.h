#pragma once
// Nodes of the world's bounding-volume trees, made and freed the way btDbvt makes and frees its
// own, so a tree can take them over. Nodes taken out of a tree wait in a list of spares (as long as
// it has room) to be used again: taking a resting collider out then frees nothing, since a free
// reaches into the allocator's cold bookkeeping.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace engine {

/// A node from the spares, or a new one when there are none.
btDbvtNode* newNode(std::vector<btDbvtNode*>& spare);
/// Keeps node as a spare while the list has room left, otherwise frees it.
void keepNode(std::vector<btDbvtNode*>& spare, btDbvtNode* node);
/// Takes a leaf out of the tree the way btDbvt::remove does, so the tree is the same afterwards
/// (the same nodes joined, the same boxes refitted), but keeps the leaf and its parent as spares.
void removeLeaf(btDbvt& tree, btDbvtNode* leaf, std::vector<btDbvtNode*>& spare);

} // namespace engine
