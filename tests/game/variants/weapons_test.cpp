/*
 * Plays the shooting scene frame by frame and checks the gun, its bullets and their targets by
 * bullets in flight, health badges, coins and game state. loadShooting starts each scenario, and
 * its callback may change the setup before the scene runs. Frame counts stand for seconds at 60 a
 * second, so they depend on the fire rate and on how long a bullet lives.
 */
#include "tests/game/variants/shooting_fixture.h"

using namespace game;

TEST_F(ShootingTest, EachLoadArmsTheNextGunUpToTheLastAndCountsItself) {
    struct Load {
        int gun;
        int storedAfter;
    };
    int loads = 0;
    // Loads 1 to 3 carry guns 0, 1 and 2. The stored number stops at 2, so the fourth load carries
    // gun 2 again while the store count goes on to 4.
    for (const Load& l : {Load{0, 1}, Load{1, 2}, Load{2, 2}, Load{2, 2}}) {
        loadShooting();
        ++loads;
        EXPECT_EQ(weapon()->CurrentGunIndex, l.gun) << "load " << loads;
        EXPECT_EQ(engine::prefs().getInt("WeaponCount"), l.storedAfter);
        EXPECT_EQ(engine::prefs().getInt("WeaponStoreCount"), loads);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(engine::find(fmt::format("Guns/G{}", g)) != nullptr, g == l.gun)
                << "only the carried model shows";
    }
}

TEST_F(ShootingTest, OneBulletLeavesPerFireRateWhateverTheGunChangesAndNoneWhilePaused) {
    loadShooting();
    frames(60);
    EXPECT_EQ(inFlight(), 4) << "every 0.25 s of the first second";
    FiringSystem& gun = *weapon();
    ObjectPooler<Bullet>* first = gun.pooler;
    gun.UpdateGun(1);
    gun.UpdateGun(0);
    EXPECT_EQ(gun.pooler, first) << "the pool of a gun used before is reused";
    EXPECT_EQ(gun.poolersDictionary.size(), 2u);
    frames(120); // the first four have timed out
    // By now as many bullets come back in a second as leave, so the count must repeat.
    const int before = inFlight();
    frames(60);
    EXPECT_EQ(inFlight(), before) << "still four a second, not eight, after two changes";
    engine::time().timeScale = 0.0f;
    const int paused = inFlight();
    frames(60);
    EXPECT_EQ(inFlight(), paused);
    engine::time().timeScale = 1.0f;
    GameManagers::changeGameState(GameState::Fail);
    // 150 frames are 2.5 s, enough for the bullets already in flight to time out.
    frames(150);
    EXPECT_EQ(inFlight(), 0) << "no bullet after the run failed";
}

TEST_F(ShootingTest, AShotWithTheWholePoolInFlightIsSkipped) {
    loadShooting([](Shooting& s) {
        // Ten shots fall due in a second but only three bullets exist, so later shots find none
        // free.
        s.megSize = 3;
        s.fireRate = 0.1f;
    });
    frames(60);
    EXPECT_EQ(inFlight(), 3);
    frames(120);
    EXPECT_GT(inFlight(), 0) << "firing again once bullets came back";
    // The fixture fails the test on any error line.
}

// Bullets fly past the spider (their layer meets only targets), hurt a target once each with
// the carried gun's damage, pay a coin per pop and destroy it at zero.
TEST_F(ShootingTest, BulletsHurtTargetsAndPayOneCoinPerPop) {
    loadShooting([](Shooting& s) { s.extra = target("Target", -20, 30); });
    EXPECT_EQ(badge("Target"), "30");
    while (badge("Target") == "30") frames(1);
    EXPECT_EQ(badge("Target"), "20");
    while (badge("Target") == "20") frames(1);
    EXPECT_EQ(badge("Target"), "10");
    // Shots are 0.25 s, or 15 frames, apart, so 20 frames take in the third hit.
    frames(20);
    EXPECT_FALSE(engine::find("Target")) << "destroyed on the third hit";
    EXPECT_EQ(coins(), 1) << "three bullets within one second-long pop";
    EXPECT_EQ(engine::haptics().recorder()->pulses().size(), 1u);
}

TEST_F(ShootingTest, ABulletThatTouchesWhatCannotBeHurtGoesBackToItsPool) {
    loadShooting([](Shooting& s) {
        s.extra = R"(, {"name": "Wall", "layer": 9, "position": [0, 1, -10], "components": [
          {"type": "BoxCollider", "size": [4, 4, 1]}]})";
    });
    frames(90);
    EXPECT_LE(inFlight(), 1) << "each bullet ends at the wall";
    // The wall is 1 thick around z = -10, so its far face is at -10.5. Bullets back in the pool
    // are left out.
    for (const engine::Ref<Bullet>& shot : weapon()->pooler->instances)
        EXPECT_TRUE(shot->isFree || shot->transform().position().z > -10.6f) << "none gets through";
    EXPECT_EQ(coins(), 0);
}

TEST_F(ShootingTest, RunningIntoATargetFailsTheRunUnlessItIsHuman) {
    for (bool human : {true, false}) {
        // At 10 damage a hit, a health of 1000 keeps the target standing until the spider reaches
        // it.
        loadShooting(
            [human](Shooting& s) { s.extra = target("Target", -5, 1000, human ? R"(, "isHuman": true)" : ""); });
        moveSpiderTo({0, 0, -5});
        EXPECT_EQ(GameManagers::gameState, human ? GameState::Gameplay : GameState::Fail) << human;
        EXPECT_EQ(clips().empty(), human);
    }
}
