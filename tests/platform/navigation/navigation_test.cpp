/*
 * Tests navigation on small hand-built grounds, from building the mesh through path queries to
 * agents walking frame by frame. Surfaces add walkable boxes or colliders, obstacles carve them,
 * and the mesh is built when a query or a frame first needs it and again after the set changes.
 * Agents take a goal, follow a complete or partial path and come to rest at their stopping
 * distance. Expected numbers come from the geometry: by default the mesh keeps 0.5 clear of edges
 * and walls, so a yard reaching to x = 10 can be walked to about 9.5. The last tests set up the
 * same parts from scene and settings files.
 */
#include "platform/content.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtx/norm.hpp>

using namespace engine;

namespace {

// A walled yard: ground 20 x 20 with its top at y = 0, and helpers to place things on it.
class NavigationTest : public EngineTest {
protected:
    NavMeshSurface* ground(glm::vec3 center, glm::vec3 size, const char* name = "Ground") {
        auto* surface = engine().createObject(name)->addComponent<NavMeshSurface>();
        surface->boxes.push_back({center, size});
        return surface;
    }
    NavMeshSurface* yard() { return ground({0, -0.5f, 0}, {20, 1, 20}); }
    // The position is the box's middle: a wall 2 high placed at y = 1 stands on the ground.
    NavMeshObstacle* obstacle(glm::vec3 position, glm::vec3 size) {
        GameObject* o = engine().createObject("Wall");
        o->transform().setPosition(position);
        auto* obstacle = o->addComponent<NavMeshObstacle>();
        obstacle->box.size = size;
        return obstacle;
    }
    // The object is always called "Walker", the name the warning about a badly placed agent has to
    // show.
    NavMeshAgent* agent(glm::vec3 position) {
        GameObject* o = engine().createObject("Walker");
        o->transform().setPosition(position);
        return o->addComponent<NavMeshAgent>();
    }
    // Steps frames until the agent comes to rest or the limit; returns every position it passed.
    std::vector<glm::vec3> walk(NavMeshAgent* a, int limit = 1200) {
        // The trail begins with the starting point, so its length covers the whole walk.
        std::vector<glm::vec3> trail{a->transform().position()};
        for (int i = 0; i < limit; ++i) {
            frames(1);
            trail.push_back(a->transform().position());
            // A walker is also at rest before it sets off, so the first three frames do not count
            // as arrival.
            if (i > 2 && glm::length(a->velocity()) == 0.0f) break;
        }
        return trail;
    }
    // An empty list or a single point has length 0.
    static float length(const std::vector<glm::vec3>& points) {
        float sum = 0;
        for (std::size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
        return sum;
    }
};

TEST_F(NavigationTest, AgentWalksAroundAnObstacleToItsGoal) {
    yard();
    obstacle({0, 1, 0}, {12, 2, 1}); // a wall across the middle, x from -6 to 6
    NavMeshAgent* a = agent({0, 0, -6});
    const glm::vec3 goal{0, 0, 6};
    ASSERT_TRUE(a->setDestination(goal));
    // The straight line is 12 long, but even touching the wall's end at (6, 0, 0) takes 2 x 8.49,
    // about 17. The bound only has to rule out a path through the wall.
    EXPECT_GT(a->remainingDistance(), 12.5f);

    std::vector<glm::vec3> trail = walk(a);
    EXPECT_LT(glm::distance(trail.back(), goal), 0.01f);
    EXPECT_LT(a->remainingDistance(), 0.01f);
    EXPECT_GT(length(trail), 13.0f); // the straight line is 12 long
    for (glm::vec3 p : trail) {
        // Never inside the wall, and the agent's radius (less a voxel) kept clear of it.
        EXPECT_FALSE(std::abs(p.x) < 6.25f && std::abs(p.z) < 0.75f) << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
}

TEST_F(NavigationTest, AgentTurnsTowardItsMotionAtItsAngularSpeed) {
    yard();
    NavMeshAgent* a = agent({-8, 0, 0}); // facing -Z, the goal lies along +X
    a->angularSpeed = 90.0f;
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    frames(30); // half a second turns 45 degrees
    // The angle between heading and goal: it starts at 90 degrees, and 45 of them should be gone
    // by now.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(a->transform().forward(), glm::vec3(1, 0, 0)))), 45.0f, 2.0f);
    walk(a);
    // A dot product above 0.999 means within about 2.6 degrees of the walking direction.
    EXPECT_GT(glm::dot(a->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
}

TEST_F(NavigationTest, OffMeshDestinationsAreRefusedAndTheOldPathKept) {
    yard();
    NavMeshAgent* a = agent({0, 0, 0});
    ASSERT_TRUE(a->setDestination({5, 0, 5}));
    // No frame runs after this, so a refused goal must leave exactly this distance.
    const float remaining = a->remainingDistance();
    // One goal hangs far above the yard and the other lies outside it; neither has mesh close
    // enough to stand for it.
    for (glm::vec3 goal : {glm::vec3{0, 40, 0}, glm::vec3{60, 0, 60}}) {
        SCOPED_TRACE(goal.x + goal.y);
        EXPECT_FALSE(a->setDestination(goal));
        EXPECT_TRUE(a->hasPath());
        EXPECT_FLOAT_EQ(a->remainingDistance(), remaining);
        EXPECT_LT(glm::distance(a->destination(), glm::vec3(5, 0, 5)), 0.01f);
    }
}

// A pacing walker asks for goals that may lie behind walls: it keeps such a goal, walks the
// partial path to the nearest reachable point, and counts as arrived there.
TEST_F(NavigationTest, AnUnreachableGoalKeepsItsPartialPathToTheNearestReachablePoint) {
    yard();
    // Spans x from 27 to 33, leaving a gap of 17 to the yard's edge.
    ground({30, -0.5f, 0}, {6, 1, 6}, "Island"); // walkable, but nothing leads there
    NavMeshAgent* a = agent({0, 0, 0});
    frames(1);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f) << "no goal yet counts as arrived";
    // True although the island cannot be reached: the goal itself lies on mesh, and only the
    // status tells that the path falls short.
    ASSERT_TRUE(a->setDestination({30, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(a->remainingDistance(), 9.5f, 0.3f) << "to the yard's edge, less the agent's clearance";
    walk(a);
    EXPECT_NEAR(a->transform().position().x, 9.5f, 0.3f);
    EXPECT_LT(a->remainingDistance(), 0.01f);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial) << "the goal is kept";
    EXPECT_TRUE(a->setDestination({-5, 0, 0})) << "and takes the next goal from there";
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    // Nothing stands in the way back, so the distance is simply the difference in x.
    EXPECT_NEAR(a->remainingDistance(), a->transform().position().x + 5.0f, 0.2f);
}

TEST_F(NavigationTest, RemainingDistanceFallsToTheStoppingDistance) {
    yard();
    for (float stopping : {0.0f, 2.0f}) {
        SCOPED_TRACE(stopping);
        // The second agent gets its own lane at z = 6, away from the first, which is still
        // standing at the end of its walk on z = 0.
        NavMeshAgent* a = agent({-5, 0, 3 * stopping});
        a->stoppingDistance = stopping;
        ASSERT_TRUE(a->setDestination({5, 0, 3 * stopping}));
        EXPECT_NEAR(a->remainingDistance(), 10.0f, 0.01f);
        float last = a->remainingDistance();
        // The first three frames always run, because the speed is zero before the agent sets off.
        for (int i = 0; i < 600 && (i < 3 || glm::length(a->velocity()) > 0.0f); ++i) {
            frames(1);
            // Checked after each frame: the distance may stand still but must never grow.
            EXPECT_LE(a->remainingDistance(), last);
            EXPECT_LE(glm::length(a->velocity()), a->speed + 1e-3f);
            last = a->remainingDistance();
        }
        EXPECT_NEAR(a->remainingDistance(), stopping, 0.005f);
        // With a stopping distance of 2 the agent rests at x = 3, short of its goal at 5.
        EXPECT_NEAR(a->transform().position().x, 5.0f - stopping, 0.01f);
        // Half a second more shows that it does not creep on once stopped.
        frames(30);
        EXPECT_NEAR(a->transform().position().x, 5.0f - stopping, 0.01f);
    }
}

TEST_F(NavigationTest, StoppedAgentBrakesKeepsItsPathAndWalksOn) {
    yard();
    NavMeshAgent* a = agent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    // Two seconds at 3.5 cover 7 at most of the 16 to go, so the agent is at full speed and far
    // from slowing down for its goal.
    frames(120);
    ASSERT_NEAR(glm::length(a->velocity()), a->speed, 1e-3f);
    a->isStopped = true;
    frames(60); // braking from 3.5 at 8 per second squared takes under half a second
    EXPECT_EQ(glm::length(a->velocity()), 0.0f);
    const glm::vec3 held = a->transform().position();
    frames(30);
    // Compared exactly, since a stopped agent should not drift at all.
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    walk(a);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(8, 0, 0)), 0.01f);
}

TEST_F(NavigationTest, DisabledAgentStaysWhereItIsAndForgetsItsPath) {
    yard();
    NavMeshAgent* a = agent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    frames(10);
    // Switching off takes the agent off the mesh and drops its path, so it also refuses new goals
    // until it is on again.
    a->setEnabled(false);
    const glm::vec3 held = a->transform().position();
    frames(60);
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({8, 0, 0}));
    a->setEnabled(true);
    // Plenty of time to move if the old path had come back with enabling; the agent is only placed
    // on the mesh again.
    frames(60);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavigationTest, AgentMovedByOtherCodeWalksOnFromThere) {
    yard();
    NavMeshAgent* a = agent({-8, 0, -8});
    ASSERT_TRUE(a->setDestination({8, 0, 8}));
    frames(10);
    // Moved behind the agent's back to another corner. One frame later the path starts there: from
    // z = -8 to z = 8 is 16.
    a->transform().setPosition({8, 0, -8});
    frames(1);
    EXPECT_NEAR(a->remainingDistance(), 16.0f, 0.1f);
    walk(a);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(8, 0, 8)), 0.01f);
}

TEST_F(NavigationTest, WarpPlacesTheAgentOnlyWhereThereIsMesh) {
    yard();
    ground({30, -0.5f, 0}, {6, 1, 6}, "Island");
    NavMeshAgent* a = agent({0, 0.3f, 0});
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.05f); // placed on the mesh surface
    ASSERT_TRUE(a->setDestination({5, 0, 0}));
    // A refused warp changes nothing, so the path stays; one that succeeds, as below, clears it.
    EXPECT_FALSE(a->warp({60, 0, 0}));
    EXPECT_TRUE(a->hasPath());
    // Given half a unit above the ground, the agent ends up on the surface at y = 0.
    ASSERT_TRUE(a->warp({30, 0.5f, 1}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(30, 0, 1)), 0.05f);
    EXPECT_TRUE(a->setDestination({5, 0, 0})); // the yard is out of reach from the island
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
}

TEST_F(NavigationTest, PlacementWarnsOnceAboutAgentsThatDoNotFit) {
    yard();
    NavMeshAgent* high = agent({0, 10, 0});
    NavMeshAgent* wide = agent({3, 0, 0});
    wide->gameObject().setName("Giant");
    // Twice the clearance the mesh was built with. Such an agent is still placed, with a warning,
    // unlike the one hanging 10 above the ground.
    wide->radius = 1.0f;
    frames(30);
    EXPECT_FALSE(high->isOnNavMesh());
    EXPECT_EQ(high->transform().position(), glm::vec3(0, 10, 0));
    EXPECT_TRUE(wide->isOnNavMesh());
    EXPECT_TRUE(logged(LogLevel::Warning, "NavMeshAgent on \"Walker\" is not close enough to the navigation mesh"));
    EXPECT_TRUE(logged(LogLevel::Warning,
                       "NavMeshAgent on \"Giant\" has radius 1 but the navigation mesh keeps only 0.5 clear"));
    // Thirty frames have passed, so one warning per agent means it is not repeated with every try.
    EXPECT_EQ(Log::count(LogLevel::Warning), 2);
}

TEST_F(NavigationTest, RandomPointsLieOnTheReachableMeshWithinTheRadius) {
    ground({0, -0.5f, 0}, {10, 1, 10});                // x from -5 to 5
    ground({8.5f, -0.5f, 0}, {5, 1, 10}, "Neighbour"); // x from 6 to 11, not joined
    // The middle of the first ground, so the disc of radius 8 also reaches over the gap onto the
    // neighbour.
    const glm::vec3 center{0, 0, 0};
    int east = 0, west = 0;
    for (int i = 0; i < 300; ++i) {
        std::optional<glm::vec3> p = navigation().randomPoint(center, 8.0f);
        ASSERT_TRUE(p);
        EXPECT_LE(glm::length(glm::vec2(p->x, p->z)), 8.0f);
        EXPECT_LE(p->x, 5.0f); // never on the neighbour, though it lies within the radius
        // Looks the point up again with a tiny radius: a random point must lie on the mesh itself
        // and not just near it.
        std::optional<glm::vec3> on = navigation().nearestPoint(*p, 0.01f);
        ASSERT_TRUE(on);
        EXPECT_LT(glm::distance(*on, *p), 1e-4f);
        east += p->x > 2.0f;
        west += p->x < -2.0f;
    }
    // The mesh spans about -4.5 to 4.5, so x > 2 is some 28 percent of it, around 83 of 300
    // points. Forty leaves ample room for chance.
    EXPECT_GT(east, 40); // spread over the disc, not bunched at its centre
    EXPECT_GT(west, 40);
    // No mesh lies within 3 of this centre, which gives an empty result rather than a far-off
    // point.
    EXPECT_FALSE(navigation().randomPoint({0, 0, 40}, 3.0f));
}

TEST_F(NavigationTest, PathQueriesReportHowFarTheyReach) {
    yard();
    ground({30, -0.5f, 0}, {6, 1, 6}, "Island");
    obstacle({0, 1, 0}, {12, 2, 1});
    std::vector<glm::vec3> corners;
    EXPECT_EQ(navigation().findPath({0, 0, -6}, {0, 0, 6}, corners), NavPathStatus::Complete);
    // Must hold before front() and back() are used, and two points alone would mean a line through
    // the wall.
    ASSERT_GE(corners.size(), 3u); // start, a corner round the wall, goal
    EXPECT_LT(glm::distance(corners.front(), glm::vec3(0, 0, -6)), 0.01f);
    EXPECT_LT(glm::distance(corners.back(), glm::vec3(0, 0, 6)), 0.01f);
    EXPECT_GT(length(corners), 12.5f);

    // The same vector is passed again: each query replaces what the last one left, and an invalid
    // one empties it.
    EXPECT_EQ(navigation().findPath({0, 0, 0}, {30, 0, 0}, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().x, 10.0f); // ends on the yard's edge nearest the island

    EXPECT_EQ(navigation().findPath({0, 0, 0}, {0, 0, 60}, corners), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavigationTest, SlopeDecidesWhatIsWalkable) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        GameObject* ramp = engine().createObject("Ramp");
        ramp->transform().setPosition({0, 0, degrees * 10}); // each ramp far from the last
        ramp->transform().setEulerAngles({degrees, 0, 0});
        ramp->addComponent<NavMeshSurface>()->boxes.push_back({{0, 0, 0}, {6, 0.2f, 10}});
        // The query builds the mesh at once, with no frame needed, and looks near the middle of
        // the ramp.
        bool walkable = navigation().nearestPoint(ramp->transform().position(), 0.5f).has_value();
        EXPECT_EQ(walkable, degrees < 45.0f);
        // Removed at once so that the next pass builds from its own ramp alone; destroy() would
        // wait for a frame that never runs here.
        engine().destroyImmediate(ramp);
    }
}

TEST_F(NavigationTest, SolidCollidersOfSurfacesAreWalkedAndOfObstaclesCarved) {
    GameObject* ground = engine().createObject("Ground");
    auto* floor = ground->addComponent<BoxCollider>();
    floor->setCenter({0, -0.5f, 0});
    floor->setSize({20, 1, 20});
    // No boxes are listed, so the walkable shape comes from the solid colliders of this object and
    // its children.
    ground->addComponent<NavMeshSurface>();
    // Adds a thin plate below the ground object. It is 0.2 thick, so a plate at y = 3 has its top
    // at 3.1.
    auto part = [&](const char* name, glm::vec3 at) {
        GameObject* o = engine().createObject(name, &ground->transform());
        o->transform().setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({4, 0.2f, 4});
        return box;
    };
    part("Shelf", {0, 3, 6});
    part("Sensor", {-6, 3, -6})->setIsTrigger(true);
    part("Switched off", {6, 3, 6})->setEnabled(false);
    GameObject* rock = engine().createObject("Rock", &ground->transform());
    rock->transform().setPosition({6, 0.5f, -6});
    rock->addComponent<SphereCollider>()->setRadius(1.5f);
    // The rock is a child of the surface, yet this component turns its collider from walkable into
    // carved.
    rock->addComponent<NavMeshObstacle>();
    GameObject* boulder = engine().createObject("Boulder"); // a surface of its own, walkable on top
    boulder->transform().setPosition({0, 0, 30});
    boulder->addComponent<SphereCollider>()->setRadius(3.0f);
    boulder->addComponent<NavMeshSurface>();

    Navigation& nav = navigation();
    EXPECT_TRUE(nav.nearestPoint({0, 3, 30}, 0.3f)) << "the top of a sphere";
    EXPECT_TRUE(nav.nearestPoint({0, 3.1f, 6}, 0.2f)) << "a solid child";
    EXPECT_FALSE(nav.nearestPoint({-6, 3.1f, -6}, 0.2f)) << "a trigger";
    EXPECT_FALSE(nav.nearestPoint({6, 3.1f, 6}, 0.2f)) << "a disabled collider";
    // At ground level the sphere is about 1.41 wide from its axis, and 0.5 of clearance makes that
    // 1.91, more than the search radius of 1.5.
    EXPECT_FALSE(nav.nearestPoint({6, 0, -6}, 1.5f)) << "an obstacle's collider, carved with a margin";
    EXPECT_FALSE(nav.nearestPoint({6, 2, -6}, 0.2f)) << "nor is an obstacle's top walkable";
    // Three units from the rock's axis the floor is whole again, so the carving stays local.
    EXPECT_TRUE(nav.nearestPoint({6, 0, -3}, 0.1f));
}

TEST_F(NavigationTest, MeshIsRebuiltWhenTheWalkableSetChanges) {
    ground({0, -0.5f, 0}, {10, 1, 10});
    ground({14, -0.5f, 0}, {6, 1, 6}, "Island"); // x from 11 to 17
    NavMeshAgent* a = agent({0, 0, 0});
    EXPECT_TRUE(a->setDestination({14, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    const int version = navigation().meshVersion();

    // Spans x from 4 to 12, overlapping both grounds by 1. It is 3 wide, so a strip about 2 wide
    // remains after the clearance on both sides.
    NavMeshSurface* bridge = ground({8, -0.5f, 0}, {8, 1, 3}, "Bridge");
    // Adding a surface only marks the mesh; the next request for a path builds it, which is why
    // the version goes up by just one.
    EXPECT_TRUE(navigation().isStale());
    ASSERT_TRUE(a->setDestination({14, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(navigation().meshVersion(), version + 1);
    walk(a);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(14, 0, 0)), 0.01f);

    ASSERT_TRUE(a->setDestination({0, 0, 0}));
    bridge->setEnabled(false);
    frames(1); // rebuilt before agents move: the way back is gone
    // The agent was still on the island, so its path is planned again there and now ends at the
    // gap.
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial) << "to the island's edge nearest the goal";
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavigationTest, NothingWalkableIsOneErrorLine) {
    NavMeshAgent* a = agent({0, 0, 0});
    frames(5);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(navigation().nearestPoint({0, 0, 0}, 5.0f));
    // Five frames and a query have all wanted a mesh by now, yet the failure is reported once.
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_TRUE(
        logged(LogLevel::Error, "Navigation mesh not built: nothing walkable: no enabled NavMeshSurface has geometry"));
}

TEST_F(NavigationTest, SameSeedSameWalks) {
    auto run = [this] {
        // A new engine starts its random source afresh; carrying on with the old one would draw
        // other goals in the second run.
        engine_.reset();
        yard();
        obstacle({2, 1, 1}, {5, 2, 1});
        std::vector<NavMeshAgent*> walkers;
        // Starts at x = -8, -4, 0 and 4 along one side, close enough for the walkers to share the
        // same part of the yard.
        for (int i = 0; i < 4; ++i) walkers.push_back(agent({-8.0f + 4 * i, 0, -8}));
        std::vector<glm::vec3> out;
        for (int leg = 0; leg < 5; ++leg) {
            for (NavMeshAgent* w : walkers)
                if (auto p = navigation().randomPoint(w->transform().position(), 9.0f)) w->setDestination(*p);
            // At the default speed of 3.5 this covers little more than 2 units, so many walkers
            // get their next goal while still moving.
            frames(40);
        }
        for (NavMeshAgent* w : walkers) out.push_back(w->transform().position());
        return out;
    };
    std::vector<glm::vec3> first = run();
    // Compared exactly: any difference in the mesh, the random draws or the order of updates would
    // show in the final positions.
    EXPECT_EQ(run(), first);
}

// Sets up the yard, a rock and a walker from files instead of code, with the build settings left
// to each test.
class NavigationContentTest : public NavigationTest {
protected:
    void load(const std::string& settings) {
        // Written before the scene is loaded, since the surface names it as "data/nav", without
        // the extension.
        assets.write("data/nav.json", settings);
        assets.write("scenes/yard.json", R"({"objects": [
          {"name": "Ground", "components": [{"type": "NavMeshSurface", "settings": "data/nav",
             "boxes": [{"center": [0, -0.5, 0], "size": [20, 1, 20]}]}]},
          {"name": "Rock", "position": [0, 1, 0], "components": [{"type": "NavMeshObstacle", "size": [2, 2, 2]}]},
          {"name": "Walker", "position": [-6, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 5,
             "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 1, "radius": 1}]}]})");
        loadSceneFile("scenes/yard", "Yard", 0);
    }
};

TEST_F(NavigationContentTest, SceneFilesSetUpSurfacesObstaclesAgentsAndSettings) {
    load(R"({"type": "NavMeshBuildSettings", "agentRadius": 1.0})");
    auto* a = engine().findObjectOfType<NavMeshAgent>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->speed, 5.0f);
    EXPECT_EQ(a->stoppingDistance, 1.0f);
    // The rock spans -1..1; a radius of 1 keeps the mesh 2 away from its centre.
    EXPECT_FALSE(navigation().nearestPoint({1.8f, 0, 0}, 0.1f));
    EXPECT_TRUE(navigation().nearestPoint({2.2f, 0, 0}, 0.1f));
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    // The rock lies on the straight line from x = -6 to 6, so the agent has to go round it and
    // then rest its stopping distance of 1 before the goal.
    walk(a);
    EXPECT_NEAR(a->remainingDistance(), 1.0f, 0.01f);
}

TEST_F(NavigationContentTest, BadSettingsAreOneErrorLineNamingTheAsset) {
    load(R"({"type": "NavMeshBuildSettings", "maxSlope": 95})");
    // Several frames try to use the mesh, and the count below shows that bad settings are reported
    // just once.
    frames(3);
    // The scene itself loaded, so the agent exists; it only has no mesh to stand on.
    EXPECT_FALSE(engine().findObjectOfType<NavMeshAgent>()->isOnNavMesh());
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_TRUE(logged(LogLevel::Error, "Navigation mesh not built (settings \"data/nav\"): bad build settings: "
                                        "maxSlope must lie between 0 and 90 degrees (it is 95)"));
}

} // namespace
