/*
 * Answers overlap, containment and ray tests by building short-lived Bullet shapes in stack
 * storage, and makes heap-allocated ones for the dynamics world. Two spheres are settled by
 * arithmetic alone; other pairs go through Bullet's distance solver, and containment is an overlap
 * with a sphere of zero radius. StackShape and makeBulletShape must agree on sizes and margins, or
 * queries and simulation would work with different surfaces.
 */
#include "shape_queries.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <new>

namespace engine {
namespace {

// Bullet boxes keep a rounding margin inside their extents; thin boxes (a floor of zero height)
// need a smaller one or their core turns inside out.
constexpr btScalar kBoxMargin = 0.04f;

// Half the smallest half extent, capped at kBoxMargin: 0.02 gives 0.01, 0.5 gives 0.04 and zero
// gives zero.
btScalar boxMargin(glm::vec3 halfExtents) {
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return std::min(kBoxMargin, smallest * 0.5f);
}

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Builds the matching convex shape with placement new, so a test costs no allocation.
class StackShape {
public:
    explicit StackShape(const ColliderShape& s) {
        switch (s.kind) {
        case ShapeKind::Sphere: shape_ = new (storage_) btSphereShape(s.radius); break;
        case ShapeKind::Box: {
            auto* box = new (storage_) btBoxShape(bt(s.halfExtents));
            // Bullet adjusts the box's core when the margin changes, so the outer size stays as
            // given.
            box->setMargin(boxMargin(s.halfExtents));
            shape_ = box;
            break;
        }
        case ShapeKind::Capsule:
            // Bullet wants the length between the cap centres, so a half height of 0.5 is passed
            // as 1. An axis other than 0 or 2 gives the capsule along y.
            if (s.axis == 0) shape_ = new (storage_) btCapsuleShapeX(s.radius, 2 * s.halfHeight);
            else if (s.axis == 2) shape_ = new (storage_) btCapsuleShapeZ(s.radius, 2 * s.halfHeight);
            else shape_ = new (storage_) btCapsuleShape(s.radius, 2 * s.halfHeight);
            break;
        }
    }
    // Placement new has no delete to pair with, so the destructor is called by hand; it is
    // virtual, so the concrete shape's own runs.
    ~StackShape() { shape_->~btConvexShape(); }
    // shape_ points into this object's storage_, so a copy would use and destroy the shape of the
    // object it came from.
    StackShape(const StackShape&) = delete;
    StackShape& operator=(const StackShape&) = delete;
    btConvexShape* get() const { return shape_; }

private:
    static constexpr std::size_t kSize = std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape),
                                                   sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});
    // Bullet's vector types may use SIMD and then need 16-byte alignment.
    alignas(16) unsigned char storage_[kSize];
    btConvexShape* shape_ = nullptr;
};

} // namespace

btTransform bulletPose(const ColliderShape& s) {
    // Bullet's quaternion takes w last.
    return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w), bt(s.position));
}

bool shapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        const glm::vec3 d = a.position - b.position;
        const float reach = a.radius + b.radius;
        // Comparing squares saves a root, and touching counts: radii 1 and 2 with centres 3 apart
        // give 9 <= 9.
        return glm::dot(d, d) <= reach * reach;
    }
    StackShape sa(a), sb(b);
    btGjkEpaSolver2::sResults result;
    const btTransform ta = bulletPose(a), tb = bulletPose(b);
    // The distance is between the shapes' cores; their margins make up the rest of the surface.
    if (!btGjkEpaSolver2::Distance(sa.get(), ta, sb.get(), tb, tb.getOrigin() - ta.getOrigin(), result)) return true;
    // A sphere's core is its centre and its margin the radius, so a sphere of radius 0.5 meets a
    // box of margin 0.04 once the cores are at most 0.54 apart.
    return result.distance <= sa.get()->getMargin() + sb.get()->getMargin();
}

bool shapeContains(const ColliderShape& shape, glm::vec3 point) {
    ColliderShape dot;
    dot.kind = ShapeKind::Sphere;
    dot.position = point;
    dot.radius = 0.0f;
    return shapesOverlap(shape, dot);
}

bool raycastShape(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
                  glm::vec3& normal) {
    const btVector3 from = bt(origin), to = bt(origin + direction * maxDistance);
    StackShape s(shape);
    // The object only borrows the shape; declared after it, it is destroyed first.
    btCollisionObject object;
    object.setCollisionShape(s.get());
    object.setWorldTransform(bulletPose(shape));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, s.get(),
                                    object.getWorldTransform(), result);
    // On a miss, distance and normal keep whatever the caller had in them.
    if (!result.hasHit()) return false;
    // The fraction runs along the segment from origin to its end: 0.25 with a maxDistance of 20
    // gives 5, which is a true length only for a unit direction.
    distance = result.m_closestHitFraction * maxDistance;
    normal = glm::normalize(toGlm(result.m_hitNormalWorld));
    return true;
}

std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& s) {
    switch (s.kind) {
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Box: {
        auto box = std::make_unique<btBoxShape>(bt(s.halfExtents));
        box->setMargin(boxMargin(s.halfExtents));
        return box;
    }
    case ShapeKind::Capsule:
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfHeight);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfHeight);
        return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfHeight);
    }
    return nullptr;
}

} // namespace engine
