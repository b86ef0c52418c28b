/*
 * Plays the shipped level scene through its finish into the free-play area and checks what happens
 * there: the switch itself, steering, pedestrians, bosses and their houses, the health bar, the
 * arrow and the boosters. The fixture launches a real engine on a preferences file in a temporary
 * folder, and the tests drive it by changing the game state, clicking buttons, moving the spider
 * and stepping frames of 1/60 s. Most waits are therefore frame counts that must fall on the right
 * side of a delay in the game. A second launch() on the same file shows what was saved.
 */
#include "game/boosters/free_play_booster.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/freeplay/area_boss.h"
#include "game/freeplay/arrow_indicator_3d.h"
#include "game/freeplay/boss_house.h"
#include "game/freeplay/free_play.h"
#include "game/freeplay/free_play_health_system.h"
#include "game/freeplay/house_manager.h"
#include "game/freeplay/pedestrian.h"
#include "game/freeplay/player_shifting.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "game/presentation/ui_handler.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The level scene as it ships, with its progress in a file of the test's own folder so a second
// engine on the same file is a relaunch of the game.
class FreePlayTest : public ::testing::Test {
protected:
    // The sink is emptied so that log lines are captured for the tests and not printed as well;
    // TearDown puts printing back for whatever runs next in the process.
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
        launch();
    }
    void TearDown() override {
        // The engine goes first, while capture is still on, so lines logged during its shutdown do
        // not reach the standard output.
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    void launch() {
        // Destroys the old engine before the new one is built. The assignment further down would
        // otherwise construct the second engine while the first still had the same preferences
        // file.
        engine_.reset();
        engine::EngineSettings s;
        s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        s.prefsFile = (data.path() / "prefs.sqlite").string();
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->loadScene(1);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0f / 60);
    }
    // An object by its path from a scene root, active or not.
    engine::GameObject* find(const std::string& path) {
        // Without a slash, substr(0, npos) is the whole path and the root itself is the answer.
        // When a root of the right name lacks the child, the search goes on with the next root,
        // and null means that no root led to the object.
        const std::size_t slash = path.find('/');
        for (engine::GameObject* root : engine_->activeScene().rootObjects()) {
            if (root->name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return root;
            if (engine::Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    // These helpers look their object up at each call, because launch() replaces the scene and a
    // stored pointer would belong to the destroyed engine.
    SpiderController& spider() { return *ReferenceManager::Instance()->spiderController; }
    SpiderHandler& handler() { return *ReferenceManager::Instance()->spiderHandler; }
    PlayerShifting& shifting() { return *ReferenceManager::Instance()->playerShifting; }
    AreaBoss& boss(int n) { return *find("FreePlay/Bosses/Boss" + std::to_string(n))->getComponent<AreaBoss>(); }
    ArrowIndicator3D& arrow() { return *find("FreePlay/Arrow")->getComponent<ArrowIndicator3D>(); }
    void press(const std::string& button) { find(button)->getComponent<engine::Button>()->click(); }

    // Plays the run to its end and takes the complete panel's free-play switch.
    void enterFreePlay(SpiderLevel level = SpiderLevel::SpiderLevel1) {
        GameManagers::changeGameState(GameState::Gameplay);
        frames(2);
        handler().currentSpiderLevel = level;
        handler().currentLevelCount = static_cast<int>(level) + 1;
        GameManagers::changeGameState(GameState::Complete);
        frames(70); // the complete panel shows after 1 s
        press("Canvas/CompletePanel/FreePlayButton");
        frames(1);
    }
    // Puts the spider where a boss or pedestrian stands; the next physics step sees the contact.
    void moveSpiderTo(glm::vec3 p) { spider().transform().setPosition({p.x, spider().transform().position().y, p.z}); }
    int pedestrians() const { return static_cast<int>(engine_->findObjectsOfType<Pedestrian>().size()); }

    // Declared before the engine, so it is destroyed after it: the folder must outlast the engine
    // that has its preferences file in there.
    TempDir data;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(FreePlayTest, TheSwitchMovesTheGrownSpiderToTheSpawnPointOnceAndOnlyAfterTheFinish) {
    GameManagers::changeGameState(GameState::Gameplay);
    frames(2);
    // Calls the switch directly, past the button, to show that the method itself refuses before
    // the finish.
    shifting().SpiderShifting(); // before the finish: the run still carries the spider
    frames(1);
    EXPECT_FALSE(shifting().startFreePlay);
    EXPECT_EQ(pedestrians(), 0);

    GameManagers::changeGameState(GameState::Complete);
    frames(70);
    ASSERT_TRUE(find("Canvas/CompletePanel")->activeSelf());
    press("Canvas/CompletePanel/FreePlayButton");
    frames(1);
    EXPECT_TRUE(shifting().startFreePlay);
    EXPECT_FALSE(find("Canvas/CompletePanel")->activeSelf()) << "the panel gives way to the area";
    EXPECT_FALSE(find("EndPoint")->activeSelf());
    EXPECT_EQ(spider().transform().parent(), nullptr) << "off the track's follower";
    const glm::vec3 spawn = find("FreePlay/SpawnPoint")->transform().position();
    EXPECT_LT(glm::distance(spider().transform().position(), spawn), 0.05f);
    // Behaviour 1 steers in free play and behaviour 0 during the run. Were both in control, they
    // would move the same body at once.
    EXPECT_TRUE(spider().spiderBehaviours.at(1)->CanControl());
    EXPECT_FALSE(spider().spiderBehaviours.at(0)->CanControl());
    EXPECT_FALSE(spider().Rigidbody()->isKinematic());
    EXPECT_TRUE(spider().Collider()->isActiveAndEnabled());
    EXPECT_TRUE(handler().currentInsect->activeInHierarchy());
    EXPECT_TRUE(find("Canvas/FreePlayHud/HealthBar")->activeSelf());
    EXPECT_EQ(find("Canvas/FreePlayHud/HealthBar/Level")->getComponent<engine::Text>()->text, "01");
    EXPECT_EQ(pedestrians(), 10);

    // With the frame stepped after the press this makes 60 frames, exactly the 1 s the growth may
    // take.
    frames(59);
    EXPECT_NEAR(spider().transform().localScale().x, 2.5f, 1e-4f) << "grown within 1 s";
    // press() reaches the button although its panel is hidden, so the refusal has to come from the
    // switch. A second run of it would show as 20 pedestrians.
    press("Canvas/CompletePanel/FreePlayButton"); // a second press is no second free play
    frames(1);
    EXPECT_EQ(pedestrians(), 10);
    EXPECT_LT(glm::distance(spider().transform().position(), spawn), 0.05f);

    // Counted from the press: 1 + 59 + 1 + 220 = 281 frames, about 4.7 s, so the button is still
    // hidden. The 30 frames after that make 311, about 5.2 s, which is past the 5 s delay.
    frames(4 * 60 - 20); // 4.7 s of real time
    EXPECT_FALSE(find("Canvas/FreePlayHud/FreePlayNext")->activeSelf());
    frames(30);
    EXPECT_TRUE(find("Canvas/FreePlayHud/FreePlayNext")->activeSelf()) << "the way out after 5 s";
    for (const auto& line : engine::Log::captured()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FreePlayTest, TheJoystickTurnsTheSpiderTowardTheStickAndWalksItAtFullSpeed) {
    enterFreePlay();
    // Lets the growth and the move to the spawn point finish before the stick is touched.
    frames(60);
    engine::Input& in = engine_->input();
    in.queuePointerDown({540, 1400});
    frames(1);
    // The finger is dragged further than the stick's reach of 120 px, so the centre is pulled
    // along to 840 - 120 = 720 and the direction is at its full length of 1.
    in.queuePointerMove({840, 1400}); // 300 px right of the touch
    frames(1);
    const JoystickInput& stick = *JoystickInput::instance;
    EXPECT_EQ(stick.JoystickDirection(), glm::vec2(1, 0));
    EXPECT_FLOAT_EQ(stick.JoystickPosition().x, 720.0f) << "the centre follows 120 px behind the finger";
    EXPECT_TRUE(find("Canvas/FreePlayHud/Stick")->getComponent<engine::Joystick>()->shown());
    frames(30);
    EXPECT_GT(glm::dot(spider().transform().forward(), glm::vec3(1, 0, 0)), 0.99f) << "right on the screen is +X";
    const glm::vec3 v = spider().Rigidbody()->velocity();
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 13.0f, 0.01f);

    // The finger is now 10 px from the centre at 720, about 0.08 of the 120 px reach, hence the
    // bound of 0.2. The speed must still be 13, because the stick gives a direction and not a
    // throttle.
    in.queuePointerMove({730, 1400}); // back toward the centre: less deflection, the same speed
    frames(2);
    EXPECT_LT(stick.JoystickDirection().x, 0.2f);
    EXPECT_NEAR(glm::length(spider().Rigidbody()->velocity()), 13.0f, 0.01f);

    const glm::quat heading = spider().transform().rotation();
    in.queuePointerUp();
    frames(2); // the release is read after this frame's physics step
    EXPECT_EQ(spider().Rigidbody()->velocity(), glm::vec3(0.0f)) << "stops at once";
    // The absolute value is needed because a quaternion and its negative are the same rotation;
    // their dot product is then -1 and not 1.
    EXPECT_NEAR(std::abs(glm::dot(spider().transform().rotation(), heading)), 1.0f, 1e-5f) << "and keeps its heading";
    EXPECT_TRUE(spider().Animator()->isInState("Idle"));
    EXPECT_FALSE(find("Canvas/FreePlayHud/Stick")->getComponent<engine::Joystick>()->shown());
}

TEST_F(FreePlayTest, PedestriansPaceAlongZAndAnyLevelEatsThemForCoinsThatAreSaved) {
    enterFreePlay(SpiderLevel::SpiderLevel1);
    frames(3);
    std::vector<Pedestrian*> walkers = engine_->findObjectsOfType<Pedestrian>();
    ASSERT_EQ(walkers.size(), 10u);
    for (Pedestrian* p : walkers) {
        EXPECT_TRUE(p->CanMove);
        EXPECT_EQ(p->transform().parent(), &find("FreePlay/Pedestrians")->transform());
        const glm::vec3 goal = p->agent->destination(), here = p->transform().position();
        EXPECT_LE(std::abs(goal.z - here.z), 10.2f) << "a leg of at most 10 along Z";
    }
    frames(120);
    EXPECT_GT(glm::length(walkers[0]->agent->velocity()), 0.0f);

    CurrencyManager& wallet = *CurrencyManager::Instance();
    const int coins = wallet.Coins;
    const float bar = ReferenceManager::Instance()->uiManager->progressionBar->fillAmount();
    Pedestrian& prey = *walkers[3];
    // The payment is copied before the contact, because prey refers to a destroyed object
    // afterwards. The two Refs below can still be tested then: they turn false once their object
    // is gone.
    const int pays = prey.coinAmount;
    engine::Ref<engine::GameObject> eaten = &prey.gameObject(), puff = &prey.hit->gameObject();
    moveSpiderTo(prey.transform().position());
    frames(2);
    EXPECT_FALSE(eaten) << "the lowest level eats it too";
    EXPECT_EQ(pedestrians(), 9);
    EXPECT_EQ(wallet.Coins, coins + pays);
    EXPECT_EQ(engine_->prefs().getInt("savedcoins"), coins + pays);
    EXPECT_FLOAT_EQ(ReferenceManager::Instance()->uiManager->progressionBar->fillAmount(), bar) << "no growth";
    EXPECT_TRUE(puff) << "the puff outlives it";
    // With the two frames above, 64 frames or about 1.07 s have passed since the spider was moved,
    // and by then the puff has to be gone too.
    frames(62);
    EXPECT_FALSE(puff);
}

TEST_F(FreePlayTest, AnEqualLevelEatsTheBossAndItsHouseStaysClearedAfterARelaunch) {
    enterFreePlay(SpiderLevel::SpiderLevel5);
    // 150 frames are 2.5 s, which leaves half a second after the agent's start for the boss to be
    // in place.
    frames(150); // the boss's agent starts after 2 s
    AreaBoss& first = boss(1);
    ASSERT_EQ(first.bossLevel, SpiderLevel::SpiderLevel5);
    CurrencyManager& wallet = *CurrencyManager::Instance();
    const int coins = wallet.Coins;
    moveSpiderTo(first.transform().position());
    frames(2);
    EXPECT_TRUE(first.isDead);
    EXPECT_FALSE(first.visual->activeSelf());
    // The key ends in the name of the house object. Renaming the house in the scene would make a
    // cleared house look untouched to players with saved progress.
    EXPECT_EQ(engine_->prefs().getInt("HouseStatusHouseMeadow"), 1);
    EXPECT_TRUE(first.bossHouse->isClear);
    EXPECT_EQ(wallet.Coins, coins + first.coinAmount);
    EXPECT_EQ(HouseManager::instance()->areaBosses.size(), 2u);

    // Out of its zone and back in: an eaten boss pays once.
    moveSpiderTo(first.transform().position() + glm::vec3(0, 0, 12));
    // Three frames outside let the physics notice that the contact ended, so that the return
    // counts as a new one and really tests the second payment.
    frames(3);
    moveSpiderTo(first.transform().position());
    frames(3);
    EXPECT_EQ(wallet.Coins, coins + first.coinAmount);

    // Destroys the engine that first and wallet belong to. Neither may be used below this line,
    // which is why the house is looked up again.
    launch();
    BossHouse& house = *find("FreePlay/Houses/HouseMeadow")->getComponent<BossHouse>();
    EXPECT_TRUE(house.isClear);
    EXPECT_FALSE(house.houseData->activeSelf()) << "its contents stay hidden";
    EXPECT_TRUE(find("FreePlay/Houses/HouseHill")->getComponent<BossHouse>()->houseData->activeSelf());
    enterFreePlay(SpiderLevel::SpiderLevel5);
    // Four seconds outlast the first pointing after the switch, which comes about 3 s into free
    // play, so a wrongly chosen boss would show by now.
    frames(4 * 60);
    EXPECT_FALSE(arrow().canFollow) << "a cleared house's boss never gets the arrow";
}

// The spider is left standing in the boss's zone while the loop notes the frame of each change of
// HitCount. The loop ends with the game state or after 8 s, so a fight that never ends fails the
// checks below and does not hang the test.
TEST_F(FreePlayTest, AWeakerSpiderIsHitEveryTwoSecondsUntilBeatenAndFreePlayEnds) {
    enterFreePlay(SpiderLevel::SpiderLevel1);
    frames(150);
    FreePlayHealthSystem& health = *FreePlayHealthSystem::Instance();
    ASSERT_EQ(health.totalHitsRequired, 3.0f);
    engine::Image& bar = *health.filler;
    moveSpiderTo(boss(1).transform().position());
    std::vector<int> hitFrames;
    float seen = health.HitCount;
    int frame = 0;
    for (; frame < 8 * 60 && GameManagers::gameState != GameState::FreePlay; ++frame) {
        frames(1);
        if (health.HitCount != seen) hitFrames.push_back(frame), seen = health.HitCount;
        // 40 frames after the first hit the bar has had time to slide to its new value. Three hits
        // are required, so one hit leaves 1 - 1/3 = 2/3.
        if (hitFrames.size() == 1 && frame == hitFrames[0] + 40) {
            EXPECT_NEAR(bar.fillAmount(), 2.0f / 3, 1e-4f) << "a third less per hit";
        }
    }
    ASSERT_EQ(hitFrames.size(), 3u);
    EXPECT_NEAR(hitFrames[1] - hitFrames[0], 120, 3) << "one more hit every 2 s in the zone";
    EXPECT_NEAR(hitFrames[2] - hitFrames[1], 120, 3);
    EXPECT_EQ(GameManagers::gameState, GameState::FreePlay) << "the third hit beats it";
    // The loop has counted one frame past the state change when it stops; the tolerance of 2 takes
    // that in.
    EXPECT_NEAR(frame - hitFrames.back(), 60, 2) << "the state a second after the fatal hit";
    EXPECT_FALSE(health.healthObject->activeSelf());
    EXPECT_FALSE(handler().currentInsect->activeSelf()) << "the boss leapt onto it";
    frames(70);
    EXPECT_TRUE(find("Canvas/FreePlayPanel")->activeInHierarchy());
    // The capture covers the whole test, so a count of 3 also shows that no hit was dealt after
    // the fatal one.
    EXPECT_EQ(std::count_if(engine::Log::captured().begin(), engine::Log::captured().end(),
                            [](const engine::LogEntry& l) { return l.text == "Hit"; }),
              3);
}

TEST_F(FreePlayTest, TheArrowPointsAtTheNextEatableBossAndNeverAtAnEatenOne) {
    // A high level makes both bosses used here eatable, so the arrow's choice depends on who is
    // already dead and not on strength.
    enterFreePlay(SpiderLevel::SpiderLevel20);
    // Eaten before the first pointing fires: that pending pointing must not pick it.
    frames(60);
    moveSpiderTo(boss(1).transform().position());
    frames(2);
    ASSERT_TRUE(boss(1).isDead);
    // About 193 frames or 3.2 s after the switch. The pointing scheduled there has fired, while
    // the one that follows the eat is not yet due to be checked.
    frames(2 * 60 + 10); // past the pointing chosen at the switch
    EXPECT_NE(arrow().target.get(), &boss(1).transform());
    frames(60);
    EXPECT_EQ(arrow().target.get(), &boss(2).transform()) << "3 s after the eat, the next one listed";
    EXPECT_TRUE(arrow().canFollow);
    // Far away the model shows and turns toward the boss; close by it hides.
    const glm::vec3 toBoss = boss(2).transform().position() - spider().transform().position();
    frames(120);
    // The height is dropped because the arrow turns on the ground plane. A dot product above 0.9
    // allows about 26 degrees of error, as the boss may have moved since toBoss was taken.
    EXPECT_GT(glm::dot(arrow().transform().forward(), glm::normalize(glm::vec3(toBoss.x, 0, toBoss.z))), 0.9f);
    EXPECT_TRUE(arrow().tweenerArrow->gameObject().activeSelf());
    spider().Collider()->setEnabled(false); // look without touching
    moveSpiderTo(boss(2).transform().position() + glm::vec3(0, 0, 9.0f));
    frames(1);
    EXPECT_FALSE(arrow().tweenerArrow->gameObject().activeSelf());
}

TEST_F(FreePlayTest, TheHomePanelsBoostersResumeFreePlayShieldedOrFaster) {
    enterFreePlay();
    FreePlayHealthSystem& health = *FreePlayHealthSystem::Instance();
    SpiderBehaviour& walking = *spider().spiderBehaviours.at(1);
    struct Case {
        const char* button;
        bool barShown;
        float speed;
    };
    // Both rows run in the same scene, shield first. The speeds compare exactly: 13 is the normal
    // walk and 18 the boosted one.
    for (const Case& c : {Case{"FreePlayShield", false, 13.0f}, Case{"FreePlaySpeed", true, 18.0f}}) {
        SCOPED_TRACE(c.button);
        // The shield row leaves the bar hidden. Without this line the speed row would start with
        // it hidden and could not show that its booster leaves the bar on.
        health.healthObject->setActive(true);
        health.EnableFreePlayHome();
        frames(1);
        EXPECT_TRUE(find("Canvas/FreePlayHud/Home")->activeSelf());
        EXPECT_FALSE(walking.CanControl()) << "the home panel stops the spider";
        press(std::string("Canvas/FreePlayHud/Home/") + c.button);
        frames(1);
        EXPECT_FALSE(find("Canvas/FreePlayHud/Home")->activeSelf());
        EXPECT_TRUE(walking.CanControl());
        EXPECT_EQ(health.healthObject->activeSelf(), c.barShown);
        EXPECT_EQ(walking.forwardSpeed, c.speed);
    }
    EXPECT_EQ(walking.rotationSpeed, 20.0f);
}

// Pedestrians made by a handler of OnPlayerInFreePlay subscribe to it while it is raised: like
// every engine event, the static one calls such handlers from its next raise only.
TEST_F(FreePlayTest, HandlersAddedWhileFreePlayStartsWaitForTheNextRaise) {
    int inner = 0;
    PlayerShifting::OnPlayerInFreePlay.add(&shifting(), [&inner] {
        // Adds the counting handler while the event is being raised, which is the case under test.
        // During the second raise that handler runs and brings inner to 1; one more added in that
        // same raise would have to wait for a third.
        if (inner == 0) PlayerShifting::OnPlayerInFreePlay.add([&inner] { ++inner; });
    });
    enterFreePlay();
    EXPECT_EQ(inner, 0);
    frames(2);
    // Shows that the pedestrians are under way although the raise that created them did not call
    // their own handlers.
    for (Pedestrian* p : engine_->findObjectsOfType<Pedestrian>()) EXPECT_TRUE(p->agent->hasPath());
    shifting().startFreePlay = false; // only to raise the event a second time
    shifting().SpiderShifting();
    EXPECT_EQ(inner, 1);
    // Each raise makes 10 pedestrians and the first 10 are still there, hence 20.
    EXPECT_EQ(pedestrians(), 20);
}

// The area's ground ships with its mesh baked, the same at every level: a level's first frame reads
// it instead of building it.
TEST_F(FreePlayTest, TheAreasMeshIsReadFromItsBakedFileAtTheFirstAndLastLevel) {
    for (int level : {0, 19}) {
        SCOPED_TRACE(level);
        // Saved through the running engine and read by the one launch() starts next, since the
        // level is chosen when the scene loads.
        engine_->prefs().setInt("Level", level);
        launch();
        EXPECT_EQ(engine::navigation().meshOrigin(), engine::NavMeshOrigin::Baked)
            << engine::navigation().bakedFile()
            << " is missing or stale: bake it with build/release/tools/nav_baker assets";
    }
}

} // namespace
