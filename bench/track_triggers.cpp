// The runner scene: a kinematic player sphere carried along a 50-point, ~1,000-unit track by a
// spline follower at 20 units/s, weaving 2.5 units left and right, through N resting trigger
// spheres (creatures) that hide themselves on first contact. 3,000 engine steps at 50 Hz, with
// frame callbacks, physics and trigger dispatch all counted. Prints microseconds per step, the
// creatures eaten (about 36% of N), heap allocations per step, the heap the scene holds at
// the end of the run and the process's peak resident memory.
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/spline.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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

std::size_t heapInUse() { return mallinfo2().uordblks; }

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void TrackTriggers(benchmark::State& state) {
    engine::Log::setSink({});
    const int n = static_cast<int>(state.range(0));
    double seconds = 0;
    long steadyAllocations = 0;
    std::size_t peakHeap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eaten = 0;
        const std::size_t heapBefore = heapInUse();
        {
            engine::Engine e;
            auto* track = e.createObject("Track")->addComponent<engine::SplineComputer>();
            std::vector<engine::SplinePoint> points;
            for (int i = 0; i < 50; ++i) {
                const float u = static_cast<float>(i) / 49.0f;
                points.push_back({{40.0f * std::sin(2 * kPi * u), 0.0f, -985.0f * u}});
            }
            track->setPoints(std::move(points));

            engine::GameObject* carrier = e.createObject("Carrier");
            auto* follower = carrier->addComponent<engine::SplineFollower>();
            follower->setSpline(track);
            follower->followSpeed = 20.0f;
            engine::GameObject* player = e.createObject("Player", &carrier->transform());
            player->addComponent<engine::SphereCollider>()->setRadius(0.5f);
            player->addComponent<engine::Rigidbody>()->setIsKinematic(true);
            player->addComponent<Weave>();

            std::mt19937 random(7);
            std::uniform_real_distribution<double> along(0.0, 1.0);
            std::uniform_real_distribution<float> aside(-3.0f, 3.0f);
            for (int i = 0; i < n; ++i) {
                const engine::SplineSample at = track->evaluate(along(random));
                engine::GameObject* creature = e.createObject("Creature");
                creature->transform().setPosition(at.position + at.right * aside(random));
                auto* sphere = creature->addComponent<engine::SphereCollider>();
                sphere->setRadius(0.5f);
                sphere->setIsTrigger(true);
                creature->addComponent<Creature>();
            }
            e.step(kStep); // first-frame work and registration are not part of the run
            const long allocationsBefore = bench::allocations.load();
            state.ResumeTiming();

            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kSteps; ++i) e.step(kStep);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

            state.PauseTiming();
            steadyAllocations += bench::allocations.load() - allocationsBefore;
            peakHeap = std::max(peakHeap, heapInUse() - std::min(heapBefore, heapInUse()));
        }
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_step"] = seconds * 1e6 / (runs * kSteps);
    state.counters["eaten"] = eaten;
    state.counters["eaten_share"] = n ? static_cast<double>(eaten) / n : 0.0;
    state.counters["allocs_per_step"] = static_cast<double>(steadyAllocations) / (runs * kSteps);
    state.counters["heap_MB"] = static_cast<double>(peakHeap) / (1024.0 * 1024.0);
    // The process's peak so far; the scenes run in growing order, so it is this scene's.
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(TrackTriggers)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
