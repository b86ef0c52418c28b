#include "physics_world.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "shape_queries.h"
#include "tree_nodes.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Quiet steps before a moved collider goes back into the resting tree. Long enough that a body
// moved every frame never churns the tree when a frame holds two steps.
constexpr std::uint32_t kQuietStepsToRest = 10;
// Stand-ins for resting solids stay this many steps after the last moving body came near.
constexpr std::uint64_t kProxyKeepSteps = 30;
// How far beyond a moving body's box (plus its travel in a step) solids get stand-ins.
constexpr float kProxyReach = 0.25f;
// A contact closer than this counts as touching for collision enter.
constexpr btScalar kTouchDistance = 0.01f;
// Ray casts reach at most this far (an endless ray is cut here).
constexpr float kLongestRay = 1e6f;

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btDbvtVolume volumeOf(const Bounds& b) { return btDbvtVolume::FromMM(bt(b.min), bt(b.max)); }

void* leafData(std::uint32_t r) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(r)); }
std::uint32_t leafRecord(const btDbvtNode* leaf) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(leaf->data));
}

// Collects the records of the resting leaves a box or ray touches.
struct Collect : btDbvt::ICollide {
    std::vector<std::uint32_t>* out;
    explicit Collect(std::vector<std::uint32_t>& o) : out(&o) {}
    void Process(const btDbvtNode* leaf) override { out->push_back(leafRecord(leaf)); }
};

// A leaf (a spare when there is one) holding data.
btDbvtNode* newLeaf(std::vector<btDbvtNode*>& spare, const btDbvtVolume& volume, void* data) {
    btDbvtNode* leaf = newNode(spare);
    leaf->volume = volume;
    leaf->parent = nullptr;
    leaf->data = data;
    leaf->childs[1] = nullptr; // marks a leaf; data shares childs[0]
    return leaf;
}

// Empties the tree into its leaves, its inner nodes made spares.
void takeLeaves(btDbvt& tree, std::vector<btDbvtNode*>& leaves, std::vector<btDbvtNode*>& spare) {
    if (!tree.m_root) return;
    std::vector<btDbvtNode*> stack{tree.m_root};
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves.push_back(n);
        } else {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
            keepNode(spare, n);
        }
    }
    tree.m_root = nullptr;
    tree.m_leaves = 0;
}

// Spreads the low 10 bits of v over every third bit.
std::uint32_t spreadBits(std::uint32_t v) {
    v = (v | (v << 16)) & 0x030000ffu;
    v = (v | (v << 8)) & 0x0300f00fu;
    v = (v | (v << 4)) & 0x030c30c3u;
    return (v | (v << 2)) & 0x09249249u;
}

btDbvtNode* buildRange(btDbvtNode** leaves, std::size_t count, btDbvtNode* parent, std::vector<btDbvtNode*>& spare) {
    if (count == 1) {
        leaves[0]->parent = parent;
        return leaves[0];
    }
    btDbvtNode* node = newNode(spare);
    node->parent = parent;
    const std::size_t half = count / 2;
    node->childs[0] = buildRange(leaves, half, node, spare);
    node->childs[1] = buildRange(leaves + half, count - half, node, spare);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Builds the tree over the leaves at once: sorted along a Morton curve of their centres, then
// halved down to pairs, so neighbours in space share subtrees. O(N log N).
void buildTree(btDbvt& tree, std::vector<btDbvtNode*>& leaves, std::vector<btDbvtNode*>& spare) {
    if (leaves.empty()) return;
    btVector3 low = leaves[0]->volume.Center(), high = low;
    for (const btDbvtNode* leaf : leaves) {
        low.setMin(leaf->volume.Center());
        high.setMax(leaf->volume.Center());
    }
    const btVector3 span = high - low;
    auto cell = [](btScalar at, btScalar extent) {
        return static_cast<std::uint32_t>(extent > 0 ? std::clamp(at / extent, btScalar(0), btScalar(1)) * 1023 : 0);
    };
    std::vector<std::pair<std::uint32_t, btDbvtNode*>> keyed;
    keyed.reserve(leaves.size());
    for (btDbvtNode* leaf : leaves) {
        const btVector3 at = leaf->volume.Center() - low;
        keyed.push_back({spreadBits(cell(at.x(), span.x())) | (spreadBits(cell(at.y(), span.y())) << 1) |
                             (spreadBits(cell(at.z(), span.z())) << 2),
                         leaf});
    }
    // Ties keep the order given, so the same scene always builds the same tree.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) leaves[i] = keyed[i].second;
    tree.m_root = buildRange(leaves.data(), leaves.size(), nullptr, spare);
    tree.m_leaves = static_cast<int>(leaves.size());
}

void swapRemove(std::vector<std::uint32_t>& list, std::uint32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// How far past an object its delivery reads: the object itself, and the components and lists made
// with it, which the object storage cut right after it.
constexpr std::size_t kObjectReach = 768;

// Starts fetching an object an event will be delivered to, so its lines arrive together, and
// while the step goes on, instead of one after another as the callbacks reach them.
void prefetchObject(const GameObject& object) {
    const char* at = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < kObjectReach; offset += 64) __builtin_prefetch(at + offset);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

} // namespace

// Pairs in Bullet's dynamics world only when the layers of both sides meet. User index: a
// collider record for a stand-in, -(slot + 1) for a dynamic body.
struct PhysicsWorld::LayerFilter : btOverlapFilterCallback {
    PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Bullet's own rule first: stand-ins (static or kinematic) never pair with each other.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto layerOf = [this](btBroadphaseProxy* p) {
            const int user = static_cast<btCollisionObject*>(p->m_clientObject)->getUserIndex();
            if (user >= 0) return world->layerOf(world->records_[user]);
            const int layer = world->bodies_[-user - 1].rigidbody->gameObject().layer();
            return layer >= 0 && layer < Physics::kLayerCount ? layer : 0;
        };
        return world->layersCollide(layerOf(p0), layerOf(p1));
    }
};

PhysicsWorld::PhysicsWorld() {
    masks_.fill(Physics::kAllLayers);
    // A step's pairs are the few triggers the bodies touch at once: room for them ahead.
    pairs_.reserve(kPairsAhead);
    pairIds_.reserve(kPairsAhead);
    events_.reserve(2 * kPairsAhead);
    touching_.reserve(kPairsAhead);
    touchingBefore_.reserve(kPairsAhead);
    resting_ = std::make_unique<btDbvt>();
    moving_ = std::make_unique<btDbvt>();
    rayStack_ = std::make_unique<btAlignedObjectArray<const btDbvtNode*>>();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(bt(gravity_));
    // Stand-ins that move have their boxes updated by hand; the world need not visit the rest.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<LayerFilter>();
    filter_->world = this;
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    for (Record& rec : records_)
        if (rec.collider) rec.collider->world_ = nullptr;
    // Several records may share a watch: each is let go once.
    std::vector<Watch*> watches;
    for (Record& rec : records_)
        if (rec.collider && rec.watch && rec.watch->transform) {
            if (rec.watch->transform->watcher() == rec.watch) rec.watch->transform->setWatcher(nullptr);
            rec.watch->transform = nullptr;
            watches.push_back(rec.watch);
        }
    for (Watch* w : watches) delete w;
    for (Body& body : bodies_) {
        if (body.rigidbody) body.rigidbody->world_ = nullptr;
        if (body.simulated) dynamics_->removeRigidBody(body.simulated.get());
    }
    for (Proxy& p : proxies_) dynamics_->removeRigidBody(p.object.get());
    for (btDbvtNode* node : spareNodes_) btAlignedFree(node);
}

// Colliders ---------------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::newRecord() {
    const std::uint32_t r = recordIds_.take().index;
    if (r < records_.size()) return r;
    records_.emplace_back();
    // Room for every record to be freed in one step, so freeing in play never allocates; the lists
    // of records by place and a step's queries get the same room, so waking in play never does.
    if (freedThisStep_.capacity() < records_.capacity()) {
        const std::size_t room = records_.capacity();
        for (std::vector<std::uint32_t>* list :
             {&freedThisStep_, &toRest_, &awake_, &riders_, &moved_, &candidates_, &found_})
            list->reserve(room);
        spareNodes_.reserve(2 * room); // a leaf and its parent for each record
    }
    return r;
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.world_) return;
    const std::uint32_t r = newRecord();
    Record& rec = records_[r];
    rec = Record{};
    rec.collider = &collider;
    rec.object = &collider.gameObject();
    rec.id = collider.id();
    rec.trigger = collider.isTrigger();
    collider.world_ = this;
    collider.record_ = r;

    Transform& t = collider.transform();
    if (auto* w = dynamic_cast<Watch*>(t.watcher()); w && w->world == this) {
        rec.watch = w;
        rec.nextOnTransform = w->first;
        w->first = r;
    } else {
        if (t.watcher())
            Log::error(fmt::format("The transform of \"{}\" is already watched by another engine kind; physics will "
                                   "not see it move",
                                   collider.gameObject().path()));
        auto* watch = new Watch;
        watch->world = this;
        watch->transform = &t;
        watch->first = r;
        rec.watch = watch;
        if (!t.watcher()) t.setWatcher(watch);
    }
    rec.reattach = true;
    queueMoved(r);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.world_ != this) return;
    const std::uint32_t r = collider.record_;
    Record& rec = records_[r];
    collider.world_ = nullptr;

    // Unchain it from its transform's watch; the last one out stops the watch.
    Watch& watch = *rec.watch;
    rec.watch = nullptr;
    if (watch.first == r) {
        watch.first = rec.nextOnTransform;
    } else {
        for (std::uint32_t at = watch.first; at != kNone; at = records_[at].nextOnTransform)
            if (records_[at].nextOnTransform == r) {
                records_[at].nextOnTransform = rec.nextOnTransform;
                break;
            }
    }
    if (watch.first == kNone) {
        if (watch.transform->watcher() == &watch) watch.transform->setWatcher(nullptr);
        delete &watch;
    }

    while (rec.firstPair != kNone) endPair(rec.firstPair, r);
    std::erase_if(touchingBefore_, [r](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == r || static_cast<std::uint32_t>(key) == r;
    });
    leavePlace(r);
    if (rec.body != kNone) {
        Body& body = bodies_[rec.body];
        swapRemove(body.colliders, r);
        if (isDynamic(body)) markBody(rec.body, true, false);
    }
    const HandleId id = rec.id;
    rec.collider = nullptr;
    rec.body = kNone;
    freedThisStep_.push_back(r);

    // A collider being destroyed will not exist when the step's events go out: send its exits
    // now. One freed without its callbacks (from its destructor) can no longer be handed out.
    if (collider.isDestroying() && resolveComponent(id) == &collider) flushEventsOf(id);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (collider.world_ != this) return;
    const std::uint32_t r = collider.record_;
    Record& rec = records_[r];
    rec.trigger = collider.isTrigger();
    rec.synced = false;
    queueMoved(r);
    if (rec.body != kNone && isDynamic(bodies_[rec.body])) markBody(rec.body, true, false);
}

void PhysicsWorld::transformMoved(std::uint32_t first, bool reparented) {
    for (std::uint32_t r = first; r != kNone; r = records_[r].nextOnTransform) {
        Record& rec = records_[r];
        // The pose a dynamic body is given back by the simulation is already known.
        if (rec.place == Place::Riding && rec.body == writingBody_) continue;
        if (reparented) rec.reattach = true;
        rec.synced = false;
        queueMoved(r);
    }
}

void PhysicsWorld::queueMoved(std::uint32_t r) {
    Record& rec = records_[r];
    if (rec.queued) return;
    rec.queued = true;
    moved_.push_back(r);
}

void PhysicsWorld::refreshShape(Record& rec) {
    rec.shape = rec.collider->worldShape();
    rec.box = rec.shape.bounds();
    rec.synced = true;
    if (rec.place == Place::Awake || rec.place == Place::Riding) {
        btDbvtVolume volume = volumeOf(rec.box);
        moving_->update(rec.leaf, volume); // reuses its nodes: no allocation
    }
}

// Brings a queued collider's copy up to date: a new one goes to rest at once, a resting one that
// moved goes to the moving tree.
void PhysicsWorld::syncRecord(std::uint32_t r) {
    Record& rec = records_[r];
    if (!rec.collider || rec.place == Place::Riding) return;
    if (rec.synced && rec.place != Place::None) return;
    refreshShape(rec);
    if (rec.place == Place::None) {
        insertResting(r);
    } else if (rec.place == Place::Resting) {
        leavePlace(r, true);
        enterAwake(r);
    }
    rec.quietSteps = 0;
    if (rec.proxy != kNone) updateProxy(r);
    if (!rec.trigger && !dynamicBodies_.empty()) wakeBodiesNear(rec.box);
}

// Takes r out of the list its listAt points into; the last one takes its place.
void PhysicsWorld::leaveList(std::vector<std::uint32_t>& list, std::uint32_t r) {
    Record& rec = records_[r];
    const std::uint32_t last = list.back();
    list[rec.listAt] = last;
    records_[last].listAt = rec.listAt;
    list.pop_back();
    rec.listAt = kNone;
}

void PhysicsWorld::leavePlace(std::uint32_t r, bool keepProxy) {
    Record& rec = records_[r];
    switch (rec.place) {
    case Place::Resting:
        if (rec.leaf && bulkRemoval_) leftTree_ = true; // the leaf goes when the tree is built again
        else if (rec.leaf) removeLeaf(*resting_, rec.leaf, spareNodes_);
        else leaveList(toRest_, r); // not in the tree yet
        break;
    case Place::Awake:
    case Place::Riding:
        moving_->remove(rec.leaf);
        leaveList(rec.place == Place::Awake ? awake_ : riders_, r);
        break;
    case Place::None: break;
    }
    rec.leaf = nullptr;
    rec.place = Place::None;
    if (rec.proxy != kNone && !keepProxy) removeProxy(rec.proxy);
}

void PhysicsWorld::enterAwake(std::uint32_t r) {
    Record& rec = records_[r];
    rec.place = Place::Awake;
    rec.listAt = static_cast<std::uint32_t>(awake_.size());
    rec.quietSteps = 0;
    rec.leaf = moving_->insert(volumeOf(rec.box), leafData(r));
    awake_.push_back(r);
}

void PhysicsWorld::enterRiders(std::uint32_t r) {
    Record& rec = records_[r];
    rec.place = Place::Riding;
    rec.listAt = static_cast<std::uint32_t>(riders_.size());
    rec.leaf = moving_->insert(volumeOf(rec.box), leafData(r));
    riders_.push_back(r);
}

// Joins the resting tree when the next settleResting runs (before anything reads the tree).
void PhysicsWorld::insertResting(std::uint32_t r) {
    Record& rec = records_[r];
    rec.place = Place::Resting;
    rec.leaf = nullptr;
    rec.listAt = static_cast<std::uint32_t>(toRest_.size());
    toRest_.push_back(r);
}

void PhysicsWorld::bulkRemoval(bool starting) {
    bulkRemoval_ = starting;
    if (starting || !leftTree_) return;
    leftTree_ = false;
    std::vector<btDbvtNode*> leaves;
    leaves.reserve(static_cast<std::size_t>(resting_->m_leaves));
    takeLeaves(*resting_, leaves, spareNodes_);
    // A leaf stays while its record is still placed on it.
    std::erase_if(leaves, [this](btDbvtNode* leaf) {
        const Record& rec = records_[leafRecord(leaf)];
        if (rec.collider && rec.leaf == leaf) return false;
        keepNode(spareNodes_, leaf);
        return true;
    });
    buildTree(*resting_, leaves, spareNodes_);
}

// A few new resting leaves go in one by one with a little rebalancing; many at once (a level's
// set-up) have the whole tree built again in one go, in O(N log N).
void PhysicsWorld::settleResting() {
    if (toRest_.empty()) return;
    const std::size_t total = toRest_.size() + static_cast<std::size_t>(resting_->m_leaves);
    if (toRest_.size() > 64 && toRest_.size() * 4 > total) {
        std::vector<btDbvtNode*> leaves;
        leaves.reserve(total);
        takeLeaves(*resting_, leaves, spareNodes_);
        for (std::uint32_t r : toRest_) {
            Record& rec = records_[r];
            rec.leaf = newLeaf(spareNodes_, volumeOf(rec.box), leafData(r));
            rec.listAt = kNone;
            leaves.push_back(rec.leaf);
        }
        buildTree(*resting_, leaves, spareNodes_);
    } else {
        for (std::uint32_t r : toRest_) {
            Record& rec = records_[r];
            rec.leaf = resting_->insert(volumeOf(rec.box), leafData(r));
            rec.listAt = kNone;
        }
        resting_->optimizeIncremental(1);
    }
    toRest_.clear();
}

std::uint32_t PhysicsWorld::findBody(const Collider& collider) const {
    Rigidbody* body = collider.attachedRigidbody();
    return body && body->world_ == this ? body->record_ : kNone;
}

// Joins the collider to its nearest body. Off a dynamic body it leaves its place, and its sync
// puts it back to rest where it is.
void PhysicsWorld::reattach(std::uint32_t r) {
    Record& rec = records_[r];
    rec.reattach = false;
    const std::uint32_t now = findBody(*rec.collider);
    if (now == rec.body && rec.place != Place::None) return;
    if (rec.body != kNone) {
        swapRemove(bodies_[rec.body].colliders, r);
        if (isDynamic(bodies_[rec.body])) markBody(rec.body, true, false);
    }
    leavePlace(r);
    rec.synced = false;
    rec.body = now;
    if (now != kNone) {
        Body& body = bodies_[now];
        body.colliders.push_back(r);
        // Room to build the body from all its colliders, so a rebuild in play takes no list from the heap.
        if (body.parts.capacity() < body.colliders.capacity()) {
            body.parts.reserve(body.colliders.capacity());
            body.partRecords.reserve(body.colliders.capacity());
        }
    }
    if (now != kNone && isDynamic(bodies_[now])) {
        enterRiders(r);
        markBody(now, true, false);
    }
}

int PhysicsWorld::layerOf(Record& rec) {
    const int layer = rec.object->layer();
    if (layer >= 0 && layer < Physics::kLayerCount) return layer;
    if (!rec.badLayerReported) {
        rec.badLayerReported = true;
        Log::error(fmt::format("Layer {} of \"{}\" is outside 0..31; physics treats it as layer 0", layer,
                               rec.collider->gameObject().path()));
    }
    return 0;
}

void PhysicsWorld::wakeBodiesNear(const Bounds& box) {
    for (std::uint32_t b : dynamicBodies_) {
        btRigidBody* body = bodies_[b].simulated.get();
        if (body->isActive()) continue;
        btVector3 mn, mx;
        body->getAabb(mn, mx);
        if (box.intersects({toGlm(mn), toGlm(mx)})) body->activate(true);
    }
}

// Bodies ------------------------------------------------------------------------------------------

bool PhysicsWorld::isDynamic(const Body& body) const { return !body.rigidbody->isKinematic(); }

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
    if (rigidbody.world_) return;
    const std::uint32_t b = bodyIds_.take().index;
    if (b == bodies_.size()) bodies_.emplace_back();
    if (dynamicBodies_.capacity() < bodies_.capacity()) dynamicBodies_.reserve(bodies_.capacity());
    bodies_[b] = Body{};
    bodies_[b].rigidbody = &rigidbody;
    rigidbody.world_ = this;
    rigidbody.record_ = b;
    // Colliders below now find this body (or a nearer one) in the next step.
    for (Collider* c : rigidbody.gameObject().getComponentsInChildren<Collider>())
        if (c->world_ == this) {
            records_[c->record_].reattach = true;
            queueMoved(c->record_);
        }
    markBody(b, true, false);
}

void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
    if (rigidbody.world_ != this) return;
    const std::uint32_t b = rigidbody.record_;
    Body& body = bodies_[b];
    rigidbody.velocity_ = velocity(rigidbody);
    rigidbody.angularVelocity_ = angularVelocity(rigidbody);
    dropSimulated(body);
    // Its colliders become static or join a body further up; their pairs are looked at again.
    for (std::uint32_t r : body.colliders) {
        Record& rec = records_[r];
        leavePlace(r);
        rec.body = kNone;
        rec.reattach = true;
        rec.synced = false;
        queueMoved(r);
    }
    if (body.dirty) std::erase(dirtyBodies_, b);
    body = Body{};
    rigidbody.world_ = nullptr;
    bodyIds_.release(b);
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& rigidbody) {
    if (rigidbody.world_ != this) return;
    Body& body = bodies_[rigidbody.record_];
    if (body.simulated) applySettings(body);
}

void PhysicsWorld::bodyKindChanged(Rigidbody& rigidbody) {
    if (rigidbody.world_ != this) return;
    markBody(rigidbody.record_, true, false);
}

void PhysicsWorld::markBody(std::uint32_t b, bool rebuild, bool teleport) {
    Body& body = bodies_[b];
    body.rebuild |= rebuild;
    body.teleport |= teleport;
    if (!body.dirty) {
        body.dirty = true;
        dirtyBodies_.push_back(b);
    }
}

void PhysicsWorld::dropSimulated(Body& body) {
    if (!body.simulated) return;
    dynamics_->removeRigidBody(body.simulated.get());
    const std::uint32_t last = dynamicBodies_.back();
    dynamicBodies_[body.dynamicAt] = last;
    bodies_[last].dynamicAt = body.dynamicAt;
    dynamicBodies_.pop_back();
    body.dynamicAt = kNone;
    body.simulated.reset();
    body.shape.reset();
    body.parts.clear();
    body.partRecords.clear();
}

void PhysicsWorld::applySettings(Body& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& sim = *body.simulated;
    const int c = static_cast<int>(rb.constraints());
    auto free = [c](int bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
    sim.setLinearFactor(btVector3(free(2), free(4), free(8)));
    sim.setAngularFactor(btVector3(free(16), free(32), free(64)));
    btVector3 inertia(0, 0, 0);
    if (body.partRecords.empty()) {
        // A body with only triggers turns like a small ball.
        inertia.setValue(1, 1, 1);
        inertia *= 0.1f * rb.mass();
    } else {
        body.shape->calculateLocalInertia(rb.mass(), inertia);
    }
    sim.setMassProps(rb.mass(), inertia);
    sim.updateInertiaTensor();
    if (rb.useGravity()) {
        sim.setFlags(sim.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        sim.setGravity(bt(gravity_));
    } else {
        sim.setFlags(sim.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        sim.setGravity(btVector3(0, 0, 0));
    }
    sim.setLinearVelocity(sim.getLinearVelocity() * sim.getLinearFactor());
    sim.setAngularVelocity(sim.getAngularVelocity() * sim.getAngularFactor());
    sim.activate(true);
}

void PhysicsWorld::rebuildBody(std::uint32_t b) {
    Body& body = bodies_[b];
    Rigidbody& rb = *body.rigidbody;
    body.rebuild = false;
    glm::vec3 velocity = rb.velocity_, spin = rb.angularVelocity_;
    if (body.simulated) {
        velocity = toGlm(body.simulated->getLinearVelocity());
        spin = toGlm(body.simulated->getAngularVelocity());
    }
    dropSimulated(body);
    if (rb.isKinematic()) {
        rb.velocity_ = velocity;
        rb.angularVelocity_ = spin;
        for (std::uint32_t r : body.colliders) {
            if (records_[r].place == Place::Riding) leavePlace(r);
            records_[r].synced = false;
            queueMoved(r);
        }
        return;
    }

    const Transform& t = rb.transform();
    const btTransform pose(bt(t.rotation()), bt(t.position()));
    const btTransform toBody = pose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false);
    for (std::uint32_t r : body.colliders) {
        Record& rec = records_[r];
        if (rec.place != Place::Riding) {
            leavePlace(r);
            enterRiders(r);
        }
        refreshShape(rec);
        queueMoved(r);
        if (rec.trigger) continue; // triggers ride along but take no part in contacts
        body.parts.push_back(makeBulletShape(rec.shape));
        body.partRecords.push_back(r);
        compound->addChildShape(toBody * bulletPose(rec.shape), body.parts.back().get());
    }
    if (body.partRecords.empty()) body.shape = std::make_unique<btEmptyShape>();
    else body.shape = std::move(compound);

    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, body.shape.get());
    body.simulated = std::make_unique<btRigidBody>(info);
    btRigidBody& sim = *body.simulated;
    sim.setWorldTransform(pose);
    sim.setInterpolationWorldTransform(pose);
    sim.setUserIndex(-static_cast<int>(b) - 1);
    dynamics_->addRigidBody(&sim);
    body.dynamicAt = static_cast<std::uint32_t>(dynamicBodies_.size());
    dynamicBodies_.push_back(b);
    applySettings(body);
    sim.setLinearVelocity(bt(velocity) * sim.getLinearFactor());
    sim.setAngularVelocity(bt(spin) * sim.getAngularFactor());
    body.teleport = false;
}

// Game code moved a dynamic body (or one of its colliders): the simulation takes the new pose.
void PhysicsWorld::teleportBody(std::uint32_t b) {
    Body& body = bodies_[b];
    body.teleport = false;
    if (!body.simulated) return;
    const Transform& t = body.rigidbody->transform();
    const btTransform pose(bt(t.rotation()), bt(t.position()));
    const btTransform toBody = pose.inverse();
    btRigidBody& sim = *body.simulated;
    sim.setWorldTransform(pose);
    sim.setInterpolationWorldTransform(pose);
    for (std::uint32_t r : body.colliders) {
        refreshShape(records_[r]);
        queueMoved(r);
    }
    if (auto* compound = dynamic_cast<btCompoundShape*>(body.shape.get())) {
        for (std::size_t i = 0; i < body.partRecords.size(); ++i)
            compound->updateChildTransform(static_cast<int>(i),
                                           toBody * bulletPose(records_[body.partRecords[i]].shape), false);
        compound->recalculateLocalAabb();
    }
    dynamics_->updateSingleAabb(&sim);
    sim.activate(true);
}

void PhysicsWorld::writeBack(std::uint32_t b) {
    Body& body = bodies_[b];
    const btTransform& pose = body.simulated->getWorldTransform();
    Transform& t = body.rigidbody->transform();
    writingBody_ = b;
    t.setPosition(toGlm(pose.getOrigin()));
    t.setRotation(toGlm(pose.getRotation()));
    writingBody_ = kNone;
    for (std::uint32_t r : body.colliders) {
        refreshShape(records_[r]);
        queueMoved(r);
    }
}

glm::vec3 PhysicsWorld::velocity(const Rigidbody& rb) const {
    const Body& body = bodies_[rb.record_];
    return body.simulated ? toGlm(body.simulated->getLinearVelocity()) : rb.velocity_;
}

glm::vec3 PhysicsWorld::angularVelocity(const Rigidbody& rb) const {
    const Body& body = bodies_[rb.record_];
    return body.simulated ? toGlm(body.simulated->getAngularVelocity()) : rb.angularVelocity_;
}

void PhysicsWorld::setVelocity(Rigidbody& rb, glm::vec3 v) {
    Body& body = bodies_[rb.record_];
    if (!body.simulated) return;
    body.simulated->setLinearVelocity(bt(v));
    body.simulated->activate(true);
}

void PhysicsWorld::setAngularVelocity(Rigidbody& rb, glm::vec3 v) {
    Body& body = bodies_[rb.record_];
    if (!body.simulated) return;
    body.simulated->setAngularVelocity(bt(v));
    body.simulated->activate(true);
}

void PhysicsWorld::addForce(Rigidbody& rb, glm::vec3 amount, ForceMode mode, bool torque) {
    if (rb.isKinematic()) return;
    Body& body = bodies_[rb.record_];
    btRigidBody* sim = body.simulated.get();
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) amount *= rb.mass();
    if (!sim) {
        // Not simulated until the next step: forces wait for it, impulses change the kept velocity.
        if (continuous) (torque ? body.pendingTorque : body.pendingForce) += amount;
        else if (!torque) rb.velocity_ += amount / rb.mass();
        else rb.angularVelocity_ += amount / rb.mass();
        return;
    }
    if (continuous) torque ? sim->applyTorque(bt(amount)) : sim->applyCentralForce(bt(amount));
    else torque ? sim->applyTorqueImpulse(bt(amount)) : sim->applyCentralImpulse(bt(amount));
    sim->activate(true);
}

bool PhysicsWorld::isSleeping(const Rigidbody& rb) const {
    const Body& body = bodies_[rb.record_];
    return body.simulated && !body.simulated->isActive();
}

void PhysicsWorld::wakeUp(Rigidbody& rb) {
    Body& body = bodies_[rb.record_];
    if (body.simulated) {
        body.simulated->activate(true);
        return;
    }
    // A resting kinematic body is tested again, as if it had moved.
    for (std::uint32_t r : body.colliders) queueMoved(r);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    auto set = [this, collide](int x, int y) {
        if (collide) masks_[x] |= 1u << y;
        else masks_[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(bt(gravity));
    for (std::uint32_t b : dynamicBodies_)
        if (bodies_[b].rigidbody->useGravity()) bodies_[b].simulated->activate(true);
}

// The step ----------------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    ++step_;
    // Who belongs to which body, then the bodies themselves, then every moved pose.
    for (std::size_t i = 0; i < moved_.size(); ++i)
        if (Record& rec = records_[moved_[i]]; rec.collider && rec.reattach) reattach(moved_[i]);
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i)
        if (Body& body = bodies_[dirtyBodies_[i]]; body.rigidbody && body.rebuild) rebuildBody(dirtyBodies_[i]);
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        const std::uint32_t r = moved_[i];
        Record& rec = records_[r];
        if (!rec.collider) continue;
        if (rec.place == Place::Riding && !rec.synced) markBody(rec.body, false, true);
        else syncRecord(r);
    }
    for (std::uint32_t b : dirtyBodies_) {
        Body& body = bodies_[b];
        if (body.rigidbody && body.teleport) teleportBody(b);
        body.dirty = false;
    }
    dirtyBodies_.clear();

    if (!dynamicBodies_.empty()) {
        simulate(dt);
        // Writing bodies back may have moved other watched colliders below them.
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            Record& rec = records_[moved_[i]];
            if (!rec.collider || rec.synced) continue;
            if (rec.place == Place::Riding) markBody(rec.body, false, true); // taken in the next step
            else syncRecord(moved_[i]);
        }
    }

    settleResting();
    for (std::size_t i = 0; i < moved_.size(); ++i) pairPass(moved_[i]);

    // Colliders that stayed put long enough go back to rest.
    for (std::size_t i = 0; i < awake_.size();) {
        const std::uint32_t r = awake_[i];
        Record& rec = records_[r];
        if (!rec.queued && ++rec.quietSteps >= kQuietStepsToRest) {
            leavePlace(r, true); // swaps another record into slot i; a stand-in may stay
            insertResting(r);
            continue;
        }
        ++i;
    }
    if (moving_->m_leaves > 1) moving_->optimizeIncremental(1);
    settleResting();
    for (std::uint32_t r : moved_) {
        records_[r].queued = false;
        records_[r].synced = false;
    }
    moved_.clear();
    for (std::uint32_t r : freedThisStep_) recordIds_.release(r);
    freedThisStep_.clear();

    dispatch();
}

void PhysicsWorld::simulate(float dt) {
    for (std::size_t i = 0; i < dynamicBodies_.size(); ++i)
        if (bodies_[dynamicBodies_[i]].simulated->isActive()) promoteNear(dynamicBodies_[i], dt);
    for (std::uint32_t b : dynamicBodies_) {
        Body& body = bodies_[b];
        if (body.pendingForce != glm::vec3(0.0f)) body.simulated->applyCentralForce(bt(body.pendingForce));
        if (body.pendingTorque != glm::vec3(0.0f)) body.simulated->applyTorque(bt(body.pendingTorque));
        body.pendingForce = body.pendingTorque = glm::vec3(0.0f);
    }

    // No sub-steps: exactly one step of dt, so the poses need no interpolation.
    dynamics_->stepSimulation(dt, 0, dt);

    for (std::size_t i = 0; i < dynamicBodies_.size(); ++i)
        if (bodies_[dynamicBodies_[i]].simulated->isActive()) writeBack(dynamicBodies_[i]);
    for (std::size_t p = 0; p < proxies_.size();) {
        if (proxies_[p].neededStep + kProxyKeepSteps < step_) {
            removeProxy(static_cast<std::uint32_t>(p));
            continue;
        }
        ++p;
    }
    gatherContacts();
}

// Gives every solid the body may reach this step a stand-in in the dynamics world.
void PhysicsWorld::promoteNear(std::uint32_t b, float dt) {
    Body& body = bodies_[b];
    btRigidBody& sim = *body.simulated;
    btVector3 mn, mx;
    sim.getAabb(mn, mx);
    const glm::vec3 travel = glm::abs(toGlm(sim.getLinearVelocity())) * dt + glm::vec3(kProxyReach);
    gatherCandidates({toGlm(mn) - travel, toGlm(mx) + travel});
    const int layer = body.rigidbody->gameObject().layer();
    const int bodyLayer = layer >= 0 && layer < Physics::kLayerCount ? layer : 0;
    for (std::uint32_t r : candidates_) {
        Record& rec = records_[r];
        if (rec.trigger || rec.place == Place::Riding || !layersCollide(bodyLayer, layerOf(rec))) continue;
        if (rec.proxy == kNone) promote(r);
        if (rec.proxy != kNone) proxies_[rec.proxy].neededStep = step_;
    }
}

void PhysicsWorld::promote(std::uint32_t r) {
    Record& rec = records_[r];
    Proxy p;
    p.record = r;
    p.built = rec.shape;
    p.shape = makeBulletShape(rec.shape);
    p.neededStep = step_;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.shape.get());
    p.object = std::make_unique<btRigidBody>(info);
    p.object->setWorldTransform(bulletPose(rec.shape));
    p.object->setInterpolationWorldTransform(bulletPose(rec.shape));
    p.object->setUserIndex(static_cast<int>(r));
    if (rec.body != kNone) {
        // A kinematic body's collider pushes with the speed it is moved at: Bullet reads it from
        // the pose change of each step.
        p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        p.object->setActivationState(DISABLE_DEACTIVATION);
    }
    dynamics_->addRigidBody(p.object.get());
    rec.proxy = static_cast<std::uint32_t>(proxies_.size());
    proxies_.push_back(std::move(p));
}

void PhysicsWorld::updateProxy(std::uint32_t r) {
    Record& rec = records_[r];
    Proxy& p = proxies_[rec.proxy];
    const ColliderShape& s = rec.shape;
    const bool resized = s.kind != p.built.kind || s.halfExtents != p.built.halfExtents || s.radius != p.built.radius ||
                         s.halfHeight != p.built.halfHeight || s.axis != p.built.axis;
    if (resized || (rec.body != kNone) != p.object->isKinematicObject()) {
        // Rare (a resize, a body change): make it again.
        removeProxy(rec.proxy);
        promote(r);
        return;
    }
    p.object->setWorldTransform(bulletPose(s));
    dynamics_->updateSingleAabb(p.object.get());
}

void PhysicsWorld::removeProxy(std::uint32_t p) {
    dynamics_->removeRigidBody(proxies_[p].object.get());
    records_[proxies_[p].record].proxy = kNone;
    if (p + 1 != proxies_.size()) {
        proxies_[p] = std::move(proxies_.back());
        records_[proxies_[p].record].proxy = p;
    }
    proxies_.pop_back();
}

std::uint32_t PhysicsWorld::recordOf(const void* object, int part) const {
    const int user = static_cast<const btCollisionObject*>(object)->getUserIndex();
    if (user >= 0) return static_cast<std::uint32_t>(user);
    const Body& body = bodies_[-user - 1];
    if (body.partRecords.empty()) return kNone;
    return part >= 0 && static_cast<std::size_t>(part) < body.partRecords.size() ? body.partRecords[part]
                                                                                 : body.partRecords.front();
}

// New touching pairs of Bullet's contact manifolds raise collision enter.
void PhysicsWorld::gatherContacts() {
    touching_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int c = 0; c < m->getNumContacts(); ++c) {
            const btManifoldPoint& point = m->getContactPoint(c);
            if (point.getDistance() > kTouchDistance) continue;
            const std::uint32_t a = recordOf(m->getBody0(), point.m_index0);
            const std::uint32_t b = recordOf(m->getBody1(), point.m_index1);
            if (a != kNone && b != kNone && a != b && records_[a].collider && records_[b].collider)
                touching_.push_back(pairKey(a, b));
            break;
        }
    }
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
    for (std::uint64_t key : touching_) {
        if (std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), key)) continue;
        auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        if (records_[a].place != Place::Riding) std::swap(a, b); // the moving side hears first
        queueEvent(EventKind::CollisionEnter, a, b);
    }
    std::swap(touching_, touchingBefore_);
}

// Trigger pairs -----------------------------------------------------------------------------------

// Everything a box may touch, in both trees.
void PhysicsWorld::gatherCandidates(const Bounds& box) {
    candidates_.clear();
    Collect collect(candidates_);
    const btDbvtVolume volume = volumeOf(box);
    resting_->collideTV(resting_->m_root, volume, collect);
    moving_->collideTV(moving_->m_root, volume, collect);
}

// A collider without a body pairs only with colliders of bodies: while the bodies are few, their
// colliders are all it needs to look at (a level's thousands of new resting triggers then cost
// one box test each, not a tree query that can find nothing).
void PhysicsWorld::gatherBodiedCandidates(const Bounds& box) {
    candidates_.clear();
    for (const Body& body : bodies_)
        if (body.rigidbody)
            for (std::uint32_t r : body.colliders)
                if (records_[r].place != Place::None && records_[r].box.intersects(box)) candidates_.push_back(r);
}

// Whether there are few enough bodies for gatherBodiedCandidates.
bool PhysicsWorld::fewBodies() const { return bodies_.size() <= kFewBodies; }

// Whether a and b can form a trigger pair (their layers aside): one is a trigger, one has a
// body, and not the same body.
bool PhysicsWorld::mayPair(const Record& a, const Record& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (a.body == kNone && b.body == kNone) return false;
    return a.body == kNone || a.body != b.body;
}

// Settles every pair of a moved collider, except those a collider handled earlier this step
// already settled.
void PhysicsWorld::pairPass(std::uint32_t a) {
    Record& rec = records_[a];
    if (!rec.collider || rec.pairedStep == step_) return;
    rec.pairedStep = step_;
    if (rec.body == kNone && fewBodies()) gatherBodiedCandidates(rec.box);
    else gatherCandidates(rec.box);
    found_.clear();
    for (std::uint32_t b : candidates_) {
        if (b == a) continue;
        Record& other = records_[b];
        if (other.pairedStep == step_ || !mayPair(records_[a], other)) continue;
        // Layers last: reading one reaches into the object, the other tests stay in the record.
        if (shapesOverlap(records_[a].shape, other.shape) && layersCollide(layerOf(records_[a]), layerOf(other)))
            found_.push_back(b);
    }
    for (std::uint32_t p = records_[a].firstPair; p != kNone;) {
        const Pair pair = pairs_[p];
        const int side = pair.record[0] == a ? 0 : 1;
        const std::uint32_t b = pair.record[1 - side];
        const std::uint32_t here = p;
        p = pair.next[side];
        if (records_[b].pairedStep == step_) continue;
        auto it = std::find(found_.begin(), found_.end(), b);
        if (it != found_.end()) {
            *it = found_.back();
            found_.pop_back();
            continue;
        }
        endPair(here, a);
    }
    for (std::uint32_t b : found_) beginPair(a, b);
}

void PhysicsWorld::beginPair(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t p = pairIds_.take().index;
    if (p == pairs_.size()) pairs_.emplace_back();
    pairs_[p] = {{a, b}, {records_[a].firstPair, records_[b].firstPair}};
    records_[a].firstPair = p;
    records_[b].firstPair = p;
    ++pairCount_;
    queueEvent(EventKind::TriggerEnter, a, b);
}

void PhysicsWorld::unlinkPair(std::uint32_t p, std::uint32_t r) {
    std::uint32_t* link = &records_[r].firstPair;
    while (*link != p) {
        Pair& at = pairs_[*link];
        link = &at.next[at.record[0] == r ? 0 : 1];
    }
    Pair& pair = pairs_[p];
    *link = pair.next[pair.record[0] == r ? 0 : 1];
}

// Ends pair p; first hears first.
void PhysicsWorld::endPair(std::uint32_t p, std::uint32_t first) {
    const std::uint32_t a = pairs_[p].record[0], b = pairs_[p].record[1];
    unlinkPair(p, a);
    unlinkPair(p, b);
    pairIds_.release(p);
    --pairCount_;
    queueEvent(EventKind::TriggerExit, first, first == a ? b : a);
}

// Events ------------------------------------------------------------------------------------------

void PhysicsWorld::queueEvent(EventKind kind, std::uint32_t a, std::uint32_t b) {
    auto bodyObject = [this](const Record& rec) {
        return rec.body != kNone ? bodies_[rec.body].rigidbody->gameObject().id() : HandleId{};
    };
    // A collider on its way out (freed from its destructor, say) is only ever looked up by handle.
    auto going = [](const Collider* c) { return c->isDestroying() || c->gameObject().isDestroying(); };
    // Both objects and watches are on their way before either collider is read: delivery reads
    // the objects, and a collider turned off in its callback unhooks its watch.
    prefetchObject(*records_[a].object);
    prefetchObject(*records_[b].object);
    __builtin_prefetch(records_[a].watch);
    __builtin_prefetch(records_[b].watch);
    Collider* colliderA = records_[a].collider;
    Collider* colliderB = records_[b].collider;
    const std::uint64_t freed = going(colliderA) || going(colliderB) ? kNeverFreed : handlesFreed();
    events_.push_back({kind, records_[a].id, records_[b].id, bodyObject(records_[a]), bodyObject(records_[b]),
                       colliderA, colliderB, freed});
}

void PhysicsWorld::dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may queue more (a collider disabled in its enter sends exit); they go out in order.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        // Marked sent first: a side destroyed in one of its callbacks flushes its events, and
        // this one must not go out twice.
        events_[i].kind = EventKind::None;
        if (e.kind != EventKind::None) deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::flushEventsOf(HandleId collider) {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].kind == EventKind::None || (events_[i].a != collider && events_[i].b != collider)) continue;
        const Event e = events_[i];
        events_[i].kind = EventKind::None;
        deliver(e);
    }
    if (!dispatching_) std::erase_if(events_, [](const Event& e) { return e.kind == EventKind::None; });
}

// Each side hears about the other: the collider's own object, and its body's object when the
// body sits on a parent.
void PhysicsWorld::deliver(const Event& e) {
    // Looked up again only when something was freed since the event was queued.
    const bool kept = handlesFreed() == e.freed;
    auto* a = kept ? e.colliderA : static_cast<Collider*>(resolveComponent(e.a));
    auto* b = kept ? e.colliderB : static_cast<Collider*>(resolveComponent(e.b));
    if (!a || !b) return;
    // What is resolved here is looked up again only once a callback has freed something.
    const Delivery sideA{&a->gameObject(), a->gameObject().id(), b, e.b};
    const Delivery sideB{&b->gameObject(), b->gameObject().id(), a, e.a};
    const std::uint64_t freed = handlesFreed();
    deliverTo(sideA, e.kind, freed);
    if (!e.bodyA.empty() && e.bodyA != sideA.objectId) deliverTo({nullptr, e.bodyA, b, e.b}, e.kind, freed);
    deliverTo(sideB, e.kind, freed);
    if (!e.bodyB.empty() && e.bodyB != sideB.objectId) deliverTo({nullptr, e.bodyB, a, e.a}, e.kind, freed);
}

void PhysicsWorld::deliverTo(Delivery to, EventKind kind, std::uint64_t freed) {
    const ContactCallbacks wanted = kind == EventKind::TriggerEnter  ? kTriggerEnterCallback
                                    : kind == EventKind::TriggerExit ? kTriggerExitCallback
                                                                     : kCollisionEnterCallback;
    // Only listeners are called; after a callback frees anything, both sides are looked up again,
    // since it may have destroyed either.
    auto refresh = [&] {
        if (to.object && handlesFreed() == freed) return;
        freed = handlesFreed();
        to.object = resolveObject(to.objectId);
        to.other = static_cast<Collider*>(resolveComponent(to.otherId));
    };
    refresh();
    for (std::size_t i = 0; to.object && !to.object->isDestroying() && i < to.object->contactListeners(wanted).size();
         ++i) {
        Component* c = to.object->contactListeners(wanted)[i];
        if (c->isDestroying()) continue;
        if (!to.other) return;
        Collider& other = *to.other;
        switch (kind) {
        case EventKind::TriggerEnter: guardedCall(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
        case EventKind::TriggerExit: guardedCall(c, "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
        case EventKind::CollisionEnter: guardedCall(c, "onCollisionEnter", [&] { c->onCollisionEnter(other); }); break;
        case EventKind::None: return;
        }
        refresh();
    }
}

// Queries -----------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    // Colliders moved since the last step are seen where they are now.
    for (std::uint32_t r : moved_) syncRecord(r);
    settleResting();
    for (std::uint32_t r : moved_)
        if (Record& rec = records_[r]; rec.collider && rec.place == Place::Riding && !rec.synced) {
            refreshShape(rec);
            markBody(rec.body, false, true);
        }

    candidates_.clear();
    const btVector3 from = bt(origin), to = bt(origin + dir * reach);
    glm::vec3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    unsigned int signs[3] = {inverse.x < 0.0f, inverse.y < 0.0f, inverse.z < 0.0f};
    Collect collect(candidates_);
    for (btDbvt* tree : {resting_.get(), moving_.get()})
        tree->rayTestInternal(tree->m_root, from, to, bt(inverse), signs, reach, btVector3(0, 0, 0), btVector3(0, 0, 0),
                              *rayStack_, collect);

    std::optional<RaycastHit> best;
    for (std::uint32_t r : candidates_) {
        Record& rec = records_[r];
        if (!rec.collider || (rec.trigger && !hitTriggers) || !((layerMask >> layerOf(rec)) & 1u)) continue;
        // A ray that starts inside a collider does not see it.
        if (shapeContains(rec.shape, origin)) continue;
        float distance;
        glm::vec3 normal;
        if (!raycastShape(rec.shape, origin, dir, reach, distance, normal)) continue;
        if (best && best->distance <= distance) continue;
        best = RaycastHit{rec.collider, origin + dir * distance, normal, distance};
    }
    return best;
}

PhysicsStats PhysicsWorld::stats() const {
    PhysicsStats s;
    for (const Record& rec : records_) {
        if (!rec.collider) continue;
        ++s.colliders;
        s.resting += rec.place == Place::Resting;
    }
    s.overlaps = pairCount_;
    s.awake = static_cast<int>(awake_.size());
    s.dynamicBodies = static_cast<int>(dynamicBodies_.size());
    return s;
}

} // namespace engine
