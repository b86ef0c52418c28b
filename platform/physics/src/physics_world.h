// Private to platform/physics: its own sources (and its tests) include this; nothing else can.
#pragma once
// The simulation behind Physics, used by the colliders, bodies and the service; game code never
// includes it. Bullet types are only named here, their headers stay in the .cpp files.
#include "platform/engine/handle.h"
#include "platform/engine/id_pool.h"
#include "platform/engine/object_storage.h"
#include "platform/engine/transform.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
struct btDbvt;
struct btDbvtNode;
struct btOverlapFilterCallback;
template <typename T>
class btAlignedObjectArray;

namespace engine {

class Collider;
class GameObject;

/// The world: every enabled collider and body, the resting tree, trigger pairs and the dynamics.
///
/// What rests (static colliders and those of kinematic bodies that have not moved lately) sits in
/// a static bounding-volume tree and costs nothing per step. A collider whose transform changes is
/// moved to a second tree of moving colliders and tested against both in the next step; after
/// some quiet steps it goes back to rest. Dynamic bodies alone are simulated by
/// Bullet's dynamics world, which meets solid resting colliders through stand-ins added only
/// while a moving body is near them.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders and bodies register while they are enabled and active.
    void addCollider(Collider& collider);
    /// Takes the collider out, ending its trigger pairs (exit is sent; at once when it is being destroyed).
    void removeCollider(Collider& collider);
    /// Its size, centre or trigger flag changed.
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    /// Mass, gravity or constraints changed.
    void bodySettingsChanged(Rigidbody& body);
    /// Kinematic switched on or off.
    void bodyKindChanged(Rigidbody& body);

    glm::vec3 velocity(const Rigidbody& body) const;
    glm::vec3 angularVelocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, glm::vec3 velocity);
    void setAngularVelocity(Rigidbody& body, glm::vec3 velocity);
    void addForce(Rigidbody& body, glm::vec3 amount, ForceMode mode, bool torque);
    bool isSleeping(const Rigidbody& body) const;
    void wakeUp(Rigidbody& body);

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (masks_[a] >> b) & 1u; }
    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const { return gravity_; }

    /// One physics step of dt seconds, then the events it raised are sent.
    void step(float dt);
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                      bool hitTriggers);
    PhysicsStats stats() const;

    /// Between true and false, resting colliders that leave stay in the tree unlinked; false
    /// builds the tree again from those that remain.
    void bulkRemoval(bool starting);

    /// A watched transform (first record on it given) or one of its parents changed.
    void transformMoved(std::uint32_t firstRecord, bool reparented);

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    /// A count handlesFreed() never reaches: an event stamped with it looks both colliders up.
    static constexpr std::uint64_t kNeverFreed = ~std::uint64_t{0};
    /// Body slots up to which a bodiless collider's pair pass looks at the bodies' colliders only.
    static constexpr std::size_t kFewBodies = 32;
    /// Trigger pairs (and twice as many events) a world has room for before its lists grow.
    static constexpr std::size_t kPairsAhead = 64;
    enum class Place : std::uint8_t { None, Resting, Awake, Riding };
    enum class EventKind : std::uint8_t { None, TriggerEnter, TriggerExit, CollisionEnter };
    class Watch;

    // What a candidate test reads comes first, so a cold record costs one cache line there: the
    // flags, a sphere's centre and radius, the collider a hit goes on to and its object (whose
    // layer is read last); what taking a collider out reads sits in the second, and what only a
    // move reads in the third.
    struct alignas(64) Record {
        std::uint64_t pairedStep = 0; ///< the step whose pair pass already settled it
        std::uint32_t body = kNone;   ///< the attached body's slot
        bool trigger = false;
        Place place = Place::None;
        bool queued = false;          ///< in moved_ for the next step
        bool synced = false;          ///< shape read since it was queued
        Collider* collider = nullptr; ///< null marks a free slot
        GameObject* object = nullptr; ///< the collider's object, read without reaching into the collider
        ColliderShape shape;
        HandleId id{};
        std::uint32_t nextOnTransform = kNone; ///< next record sharing that transform
        std::uint32_t firstPair = kNone;       ///< its first trigger pair; pairs chain on through Pair::next
        btDbvtNode* leaf = nullptr;            ///< in resting_ or moving_, by place
        Watch* watch = nullptr;                ///< the watch on its transform
        std::uint32_t listAt = kNone;          ///< index in awake_, riders_ or toRest_
        std::uint32_t proxy = kNone;           ///< stand-in in the dynamics world
        std::uint32_t quietSteps = 0;
        bool reattach = false; ///< its body must be looked up again
        bool badLayerReported = false;
        Bounds box;
    };
    struct Body {
        Rigidbody* rigidbody = nullptr; ///< null marks a free slot
        std::vector<std::uint32_t> colliders;
        std::unique_ptr<btRigidBody> simulated; ///< only while dynamic
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> parts;
        std::vector<std::uint32_t> partRecords; ///< the collider record of each compound child
        glm::vec3 pendingForce{0.0f}, pendingTorque{0.0f};
        std::uint32_t dynamicAt = kNone;
        bool dirty = false; ///< in dirtyBodies_
        bool rebuild = false;
        bool teleport = false;
    };
    struct Proxy {
        std::unique_ptr<btRigidBody> object;
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape built; ///< the shape it was made from
        std::uint32_t record = kNone;
        std::uint64_t neededStep = 0;
    };
    /// Two records touching as a trigger pair, on both records' chains of pairs.
    struct Pair {
        std::uint32_t record[2];
        std::uint32_t next[2]; ///< the next pair on record[i]'s chain
    };
    struct Event {
        EventKind kind;
        HandleId a, b;         ///< the two colliders
        HandleId bodyA, bodyB; ///< their bodies' objects, when they have bodies
        Collider* colliderA;   ///< a and b as they were when queued,
        Collider* colliderB;   ///< still valid while nothing was freed since
        std::uint64_t freed;   ///< handlesFreed() then
    };
    // Watches one transform for the records on it (they are chained through nextOnTransform). Made
    // in the object storage when the first collider of a transform joins, so it sits beside the
    // object and components made just before: taking the collider out finds it close by.
    class Watch final : public TransformWatcher {
    public:
        static void* operator new(std::size_t size) { return storage::allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { storage::release(p, size); }
        PhysicsWorld* world = nullptr;
        Transform* transform = nullptr;
        std::uint32_t first = kNone;
        void transformChanged(Transform&, bool reparented) override { world->transformMoved(first, reparented); }
    };
    struct LayerFilter;

    // Records and their places.
    std::uint32_t newRecord();
    void queueMoved(std::uint32_t r);
    void syncRecord(std::uint32_t r);
    void refreshShape(Record& rec);
    void leavePlace(std::uint32_t r, bool keepProxy = false);
    void leaveList(std::vector<std::uint32_t>& list, std::uint32_t r);
    void enterAwake(std::uint32_t r);
    void enterRiders(std::uint32_t r);
    void insertResting(std::uint32_t r);
    void settleResting();
    void reattach(std::uint32_t r);
    std::uint32_t findBody(const Collider& collider) const;
    int layerOf(Record& rec);
    void wakeBodiesNear(const Bounds& box);

    // Bodies.
    void markBody(std::uint32_t b, bool rebuild, bool teleport);
    void rebuildBody(std::uint32_t b);
    void dropSimulated(Body& body);
    void applySettings(Body& body);
    void teleportBody(std::uint32_t b);
    void writeBack(std::uint32_t b);
    bool isDynamic(const Body& body) const;

    // The dynamics world and its stand-ins.
    void simulate(float dt);
    void promoteNear(std::uint32_t b, float dt);
    void promote(std::uint32_t r);
    void updateProxy(std::uint32_t r);
    void removeProxy(std::uint32_t p);
    void gatherContacts();
    std::uint32_t recordOf(const void* collisionObject, int part) const;

    // Trigger pairs and events.
    void gatherCandidates(const Bounds& box);
    void gatherBodiedCandidates(const Bounds& box);
    bool fewBodies() const;
    bool mayPair(const Record& a, const Record& b) const;
    void pairPass(std::uint32_t a);
    void beginPair(std::uint32_t a, std::uint32_t b);
    void endPair(std::uint32_t pair, std::uint32_t first);
    void unlinkPair(std::uint32_t pair, std::uint32_t r);
    void queueEvent(EventKind kind, std::uint32_t a, std::uint32_t b);
    void dispatch();
    void deliver(const Event& e);
    /// One side of an event: the object told, the collider it is told about, each resolved or null.
    struct Delivery {
        GameObject* object;
        HandleId objectId;
        Collider* other;
        HandleId otherId;
    };
    void deliverTo(Delivery to, EventKind kind, std::uint64_t freed);
    void flushEventsOf(HandleId collider);

    std::vector<Record> records_;
    IdPool recordIds_;
    std::vector<std::uint32_t> freedThisStep_; ///< reusable once the step that may list them is over
    std::vector<Body> bodies_;
    IdPool bodyIds_;

    std::unique_ptr<btDbvt> resting_;     ///< what rests: no per-step work
    std::unique_ptr<btDbvt> moving_;      ///< awake colliders and those riding dynamic bodies
    std::vector<btDbvtNode*> spareNodes_; ///< nodes out of the resting tree, to be used again
    std::vector<std::uint32_t> toRest_;   ///< resting, not in the tree yet (listAt is the index here)
    std::vector<std::uint32_t> awake_;
    std::vector<std::uint32_t> riders_; ///< colliders of dynamic bodies
    std::vector<std::uint32_t> moved_;
    std::vector<std::uint32_t> dirtyBodies_;
    std::vector<std::uint32_t> dynamicBodies_;
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> found_;
    std::vector<Pair> pairs_;
    IdPool pairIds_;
    int pairCount_ = 0;
    std::unique_ptr<btAlignedObjectArray<const btDbvtNode*>> rayStack_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<LayerFilter> filter_;
    std::vector<Proxy> proxies_;
    std::vector<std::uint64_t> touching_, touchingBefore_;

    std::vector<Event> events_;
    std::array<std::uint32_t, Physics::kLayerCount> masks_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t step_ = 0;
    std::uint32_t writingBody_ = kNone;
    bool bulkRemoval_ = false;
    bool leftTree_ = false; ///< a resting leaf was left in the tree during the bulk removal
    bool dispatching_ = false;
};

} // namespace engine
