// The runner scene: a kinematic player sphere carried along a 50-point, ~1,000-unit track by a
// spline follower at 20 units/s that loops back to the start at the end, weaving 2.5 units left
// and right, through N resting trigger spheres (creatures) that hide themselves on first contact.
// 3,000 engine steps at 50 Hz, with frame callbacks, physics and trigger dispatch all counted,
// the way the peer scene is measured. Prints, beside their targets:
//   first_step_ms      the first step, where every collider is set up (target: 20 ms at 30,000)
//   us_per_step        a steady step (target: within 1.5x of floor_us_per_step)
//   teardown_ms        destroying the scene
//   total_ms           set-up step + 3,000 steps + teardown (target: 10x below the peer scene,
//                      peer_total_ms: 195 us a step and an 18 ms first tick at 30,000)
//   floor_us_per_step  the same scene's player boxes queried straight through a static btDbvt
//                      of the creatures' boxes, with the same exact sphere test: the floor a step
//                      cannot go below
// and the creatures eaten (about 36% of N), heap allocations per steady step, the heap the scene
// holds at the end of the run and the process's peak resident memory.
//
//   build/release/bench/bench_track_triggers
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/spline.h"

#include "bench/support/allocation_counter.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265358979f;

int eaten = 0;

// Hides its creature and turns its collider off on first contact.
class Creature : public engine::Component {
public:
    void onTriggerEnter(engine::Collider&) override {
        ++eaten;
        getComponent<engine::Collider>()->setEnabled(false);
        gameObject().setActive(false);
    }
};

// Weaves the player sideways in the follower's frame every physics step.
class Weave : public engine::Component {
public:
    void onFixedStep() override {
        const float t = static_cast<float>(engine::time().fixedTime);
        transform().setLocalPosition({2.5f * std::sin(2 * kPi * 0.25f * t), 0, 0});
    }
};

// The object storage keeps its chunks for later scenes: only the blocks it has handed out count.
std::size_t heapInUse() { return mallinfo2().uordblks - engine::storage::chunkBytes() + engine::storage::liveBytes(); }

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<engine::SplinePoint> trackPoints() {
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < 50; ++i) {
        const float u = static_cast<float>(i) / 49.0f;
        points.push_back({{40.0f * std::sin(2 * kPi * u), 0.0f, -985.0f * u}});
    }
    return points;
}

// The peer scene's figures on this machine, at 30,000 creatures.
constexpr double kPeerUsPerStep = 195.0;
constexpr double kPeerFirstTickMs = 18.0;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Where the player is at each step, read from a run of the same follower over the same track.
std::vector<glm::vec3> playerPath(const std::vector<engine::SplinePoint>& points) {
    engine::Engine e;
    auto* track = e.createObject("Track")->addComponent<engine::SplineComputer>();
    track->setPoints(points);
    engine::GameObject* carrier = e.createObject("Carrier");
    auto* follower = carrier->addComponent<engine::SplineFollower>();
    follower->wrap = engine::SplineWrap::Loop;
    follower->setSpline(track);
    follower->followSpeed = 20.0f;
    engine::GameObject* player = e.createObject("Player", &carrier->transform());
    player->addComponent<Weave>();
    std::vector<glm::vec3> path;
    e.step(kStep);
    for (int i = 0; i < kSteps; ++i) {
        e.step(kStep);
        path.push_back(player->transform().position());
    }
    return path;
}

struct FloorHit : btDbvt::ICollide {
    const std::vector<glm::vec3>* centres;
    std::vector<char>* eaten;
    glm::vec3 at{0.0f};
    int hits = 0;
    void Process(const btDbvtNode* leaf) override {
        const auto i = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(leaf->data));
        if (!(*eaten)[i] && glm::distance((*centres)[i], at) < 1.0f) {
            (*eaten)[i] = 1;
            ++hits;
        }
    }
};

// The floor: the creatures' boxes in one static tree built once, the player's box queried at each
// step's position, the exact sphere test on the hits. Microseconds per step.
double floorUsPerStep(const std::vector<glm::vec3>& centres, const std::vector<glm::vec3>& path) {
    btDbvt tree;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const btVector3 c(centres[i].x, centres[i].y, centres[i].z);
        tree.insert(btDbvtVolume::FromCR(c, 0.5f), reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
    }
    std::vector<char> eaten(centres.size(), 0);
    FloorHit hit;
    hit.centres = &centres;
    hit.eaten = &eaten;
    const auto start = Clock::now();
    for (const glm::vec3& p : path) {
        hit.at = p;
        tree.collideTV(tree.m_root, btDbvtVolume::FromCR(btVector3(p.x, p.y, p.z), 0.5f), hit);
    }
    benchmark::DoNotOptimize(hit.hits);
    return msSince(start) * 1000.0 / static_cast<double>(path.size());
}

void TrackTriggers(benchmark::State& state) {
    engine::Log::setSink({});
    const int n = static_cast<int>(state.range(0));
    const std::vector<engine::SplinePoint> points = trackPoints();
    const std::vector<glm::vec3> path = playerPath(points);
    double firstStep = 0, steady = 0, teardown = 0;
    long steadyAllocations = 0;
    std::size_t peakHeap = 0;
    std::vector<glm::vec3> centres;
    for (auto _ : state) {
        eaten = 0;
        centres.clear();
        const std::size_t heapBefore = heapInUse();
        const auto runStart = Clock::now();
        auto e = std::make_unique<engine::Engine>();
        auto* track = e->createObject("Track")->addComponent<engine::SplineComputer>();
        track->setPoints(points);

        engine::GameObject* carrier = e->createObject("Carrier");
        auto* follower = carrier->addComponent<engine::SplineFollower>();
        follower->wrap = engine::SplineWrap::Loop; // round and round, as the peer scene does
        follower->setSpline(track);
        follower->followSpeed = 20.0f;
        engine::GameObject* player = e->createObject("Player", &carrier->transform());
        player->addComponent<engine::SphereCollider>()->setRadius(0.5f);
        player->addComponent<engine::Rigidbody>()->setIsKinematic(true);
        player->addComponent<Weave>();

        std::mt19937 random(7);
        std::uniform_real_distribution<double> along(0.0, 1.0);
        std::uniform_real_distribution<float> aside(-3.0f, 3.0f);
        for (int i = 0; i < n; ++i) {
            const engine::SplineSample at = track->evaluate(along(random));
            engine::GameObject* creature = e->createObject("Creature");
            creature->transform().setPosition(at.position + at.right * aside(random));
            centres.push_back(creature->transform().position());
            auto* sphere = creature->addComponent<engine::SphereCollider>();
            sphere->setRadius(0.5f);
            sphere->setIsTrigger(true);
            creature->addComponent<Creature>();
        }
        auto start = Clock::now();
        e->step(kStep); // every collider is set up here
        firstStep += msSince(start);
        const long allocationsBefore = bench::allocations.load();
        start = Clock::now();
        for (int i = 0; i < kSteps; ++i) e->step(kStep);
        steady += msSince(start);
        steadyAllocations += bench::allocations.load() - allocationsBefore;
        peakHeap = std::max(peakHeap, heapInUse() - std::min(heapBefore, heapInUse()));
        start = Clock::now();
        e.reset();
        teardown += msSince(start);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - runStart).count());
    }
    const double runs = static_cast<double>(state.iterations());
    const double total = (firstStep + steady + teardown) / runs;
    state.counters["first_step_ms"] = firstStep / runs;
    state.counters["us_per_step"] = steady * 1000.0 / (runs * kSteps);
    state.counters["teardown_ms"] = teardown / runs;
    state.counters["total_ms"] = total;
    const double floor = floorUsPerStep(centres, path);
    state.counters["floor_us_per_step"] = floor;
    state.counters["x_floor"] = floor > 0 ? steady * 1000.0 / (runs * kSteps) / floor : 0.0;
    state.counters["target_x_floor"] = 1.5;
    // The peer was measured at 30,000 only; elsewhere these read 0 (every row has every column).
    const bool peerKnown = n == 30000;
    const double peer = kPeerFirstTickMs + kPeerUsPerStep * kSteps / 1000.0;
    state.counters["target_first_step_ms"] = peerKnown ? 20.0 : 0.0;
    state.counters["peer_total_ms"] = peerKnown ? peer : 0.0;
    state.counters["x_below_peer"] = peerKnown ? peer / total : 0.0;
    state.counters["target_x_below_peer"] = peerKnown ? 10.0 : 0.0;
    state.counters["eaten"] = eaten;
    state.counters["eaten_share"] = n ? static_cast<double>(eaten) / n : 0.0;
    state.counters["allocs_per_step"] = static_cast<double>(steadyAllocations) / (runs * kSteps);
    state.counters["heap_MB"] = static_cast<double>(peakHeap) / (1024.0 * 1024.0);
    // The process's peak so far; the scenes run in growing order, so it is this scene's.
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(TrackTriggers)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
