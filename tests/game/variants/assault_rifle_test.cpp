/*
 * Fires a rifle built from JSON and checks its magazine, its pace and its reload. SetUp loads a
 * rifle with three rounds and half a second between shots; the tests call Shot() or queue a key,
 * step frames, and read currentAmo and the bullet pool.
 */
#include "game/variants/assault_rifle.h"
#include "tests/support/engine_fixture.h"

#include <stdexcept>

using namespace game;

namespace {

class AssaultRifleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("shots/bullet.json", R"({"name": "Bullet", "components": [
          {"type": "Bullet", "speed": 1500, "lifeTime": 2}, {"type": "Rigidbody", "useGravity": false},
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        loadObjects(R"({"name": "Rifle", "components": [{"type": "AssaultRifle", "muzzlePoint": "Rifle",
          "fireRate": 0.5, "bullet": "shots/bullet", "magSize": 3}]})");
        frames(1);
        rifle = engine().find("Rifle")->getComponent<AssaultRifle>();
    }
    // Pooled bullets that are not free are the ones still flying.
    int inFlight() const { return static_cast<int>(rifle->pooler->instances.size()) - rifle->pooler->freeCount(); }
    AssaultRifle* rifle = nullptr;
};

// At 60 frames a second the half-second pace is 30 frames, so five calls in five frames fire once.
// The later waits of 31 frames clear the pace, which leaves the empty magazine as the reason the
// last shot is ignored.
TEST_F(AssaultRifleTest, EachShotSpendsARoundAtTheRiflesPaceAndAnEmptyMagazineIgnoresShots) {
    EXPECT_FLOAT_EQ(rifle->currentAmo, 3.0f);
    for (int i = 0; i < 5; ++i) {
        rifle->Shot({0, 0, -50});
        frames(1);
    }
    EXPECT_EQ(inFlight(), 1) << "one bullet per half second";
    frames(30);
    rifle->Shot({0, 0, -50});
    frames(31);
    rifle->Shot({0, 0, -50});
    frames(31);
    EXPECT_FLOAT_EQ(rifle->currentAmo, 0.0f);
    rifle->Shot({0, 0, -50});
    frames(31);
    EXPECT_FLOAT_EQ(rifle->currentAmo, 0.0f) << "ignored when empty";
    rifle->Reload();
    EXPECT_FLOAT_EQ(rifle->currentAmo, 3.0f) << "a reload refills at once";
    EXPECT_THROW(rifle->AddAmmo(1.0f), std::logic_error);
}

TEST_F(AssaultRifleTest, TheRKeyReloads) {
    rifle->Shot({0, 0, -50});
    frames(2);
    ASSERT_FLOAT_EQ(rifle->currentAmo, 2.0f);
    engine().input().queueKeyDown("r");
    frames(1);
    EXPECT_FLOAT_EQ(rifle->currentAmo, 3.0f);
}

} // namespace
