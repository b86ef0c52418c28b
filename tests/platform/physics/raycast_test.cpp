/*
 * Casts rays into small scenes and checks which collider is hit, at what distance, and how
 * triggers and layer masks narrow the choice. The scenes are stepped first so that colliders come
 * to rest, then some are moved without a step to see that rays follow them. The last test covers
 * the layer names and masks such filters are built from.
 */
#include "tests/platform/physics/physics_fixture.h"

using namespace engine;

namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayers) {
    box("Wall", {0, 0, -10}, {4, 4, 1});
    sphere("Near", {0, 0, -5}, 1.0f)->gameObject().setLayer(4);
    sphere("Zone", {0, 0, -2}, 0.5f, true);
    sphere("Behind", {0, 0, 5}, 1.0f);
    steps(20); // everything rests in the tree
    ASSERT_EQ(world().stats().resting, 4);

    // The distance is in world units, not in lengths of the direction: Zone's surface is at z = -2
    // + 0.5, so 1.5 and not 0.75.
    auto hit = world().raycast({0, 0, 0}, {0, 0, -2}); // any length of direction
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Zone");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);

    // The last argument leaves triggers out, so the ray passes Zone and meets Near at 5 - 1 = 4.
    hit = world().raycast({0, 0, 0}, {0, 0, -1}, 100.0f, Physics::kAllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Near");
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
    EXPECT_EQ(hit->rigidbody(), nullptr);

    // Clearing bit 4 drops Near's layer, which leaves the wall's front face at 10 - 0.5 = 9.5.
    hit = world().raycast({0, 0, 0}, {0, 0, -1}, 100.0f, ~(1u << 4), false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Wall");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, -1}, 1.4f)) << "too short";
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 0})) << "no direction";
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(RaycastTest, StartsInsideSeeNothingThereAndMovedCollidersAreSeenWhereTheyAre) {
    sphere("Shell", {0, 0, 0}, 2.0f);
    BoxCollider* crate = box("Crate", {0, 0, -10}, {2, 2, 2});
    steps(20);
    auto hit = world().raycast({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(hit) << "the shell around the origin is not seen";
    EXPECT_EQ(hit->collider->name(), "Crate");

    crate->transform().setPosition({5, 0, 0});
    crate->transform().setEulerAngles({0, 45, 0});
    hit = world().raycast({5, 0, 10}, {0, 0, -1});
    ASSERT_TRUE(hit) << "seen before the next step";
    EXPECT_EQ(hit->collider->name(), "Crate");
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-3f); // the turned crate's corner faces the ray
    // Eight units end exactly on the shell's surface at z = 2, and that does not count as a hit.
    EXPECT_FALSE(world().raycast({0, 0, 10}, {0, 0, -1}, 8.0f));
}

TEST_F(RaycastTest, LayerNamesAndMasks) {
    world().setLayerName(8, "Player");
    world().setLayerName(9, "Enemy");
    EXPECT_EQ(world().nameToLayer("Enemy"), 9);
    EXPECT_EQ(world().nameToLayer("Nobody"), -1);
    // A name without a layer adds no bit to the mask, so the result is 256 + 512 = 768.
    EXPECT_EQ(world().layerMask({"Player", "Enemy", "Nobody"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(world().layerName(8), "Player");
    world().setLayersCollide(8, 40, false);
    EXPECT_TRUE(logged(LogLevel::Error, "Physics layers 8 and 40: layers are 0..31"));
    // A pair with a layer out of range reads as not colliding.
    EXPECT_FALSE(world().layersCollide(8, 40));
}

} // namespace
