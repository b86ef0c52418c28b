// Frame cost of animators and the camera rig: N animators on a looping state with an any-state
// trigger, and one rig (three virtual cameras following a moving target, a state driver, a brain
// and a shake on the shown camera). Prints time per frame and heap allocations per steady frame.
#include "platform/animation.h"
#include "platform/camera_rig.h"
#include "platform/engine.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the controller the walkers share. The benchmark neither fires Hit nor sets Speed, so
// parameter defaults decide which transitions are taken.
std::shared_ptr<engine::AnimatorController> walker() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Hit"}, {"Speed", engine::AnimatorParameterType::Float}};
    c->states = {{"Walk"}, {"Hit", 1.0f, false, 0.5f}};
    c->transitions = {{"", true, "Hit", {{"Hit"}}},
                      {"Walk", false, "Walk", {{"Speed", engine::AnimatorConditionMode::Less, -1.0f}}},
                      {"Hit", false, "Walk", {}, true, 1.0f}};
    c->link();
    return c;
}

// Builds N walkers and one camera rig, runs a few frames to settle, then times single engine steps
// while counting heap allocations.
void AnimatorsAndRig(benchmark::State& state) {
    engine::Log::setSink({});
    engine::Engine e;
    auto controller = walker();
    const int n = static_cast<int>(state.range(0));
    // All N animators hold the same controller through a shared pointer, so N scales the animators
    // and their objects but not the controller data.
    for (int i = 0; i < n; ++i) e.createObject("walker")->addComponent<engine::Animator>()->setController(controller);

    auto states = std::make_shared<engine::AnimatorController>();
    states->parameters = {{"FreePlay"}};
    states->states = {{"GamePlay"}, {"FreePlay"}};
    states->transitions = {{"", true, "FreePlay", {{"FreePlay"}}}};
    engine::GameObject* target = e.createObject("target");
    engine::GameObject* rig = e.createObject("rig");
    auto* animator = rig->addComponent<engine::Animator>();
    animator->setController(states);
    auto* driver = rig->addComponent<engine::CameraStateDriver>();
    driver->animator = animator;
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->position = {{{0.2f, 0.2f, 0}, {7, 5, 1}}, {{0.1f, 0, 0}, {13, 1, 1}}};
    profile->rotation = {{{0, 0, 2}, {1, 1, 9}}};
    for (const char* name : {"GamePlay", "FreePlay", "EndPoint"}) {
        engine::GameObject* o = e.createObject(name);
        auto* cam = o->addComponent<engine::VirtualCamera>();
        cam->follow = target->transform();
        cam->lookAt = target->transform();
        cam->followOffset = {0, 3, 6};
        cam->positionDamping = 0.2f;
        // The three cameras share one noise profile.
        o->addComponent<engine::CameraNoise>()->setProfile(profile);
        // The driver pairs state names with cameras. EndPoint gets a camera too, although the
        // controller above defines only GamePlay and FreePlay.
        driver->states.push_back({name, cam});
    }
    e.createObject("camera")->addComponent<engine::CameraBrain>();
    // These warm-up frames come before the allocation counter is read, so what they allocate stays
    // out of the steady figure.
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60);

    long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        // Moving the target every frame keeps the following cameras from coming to rest.
        target->transform().translate({0, 0, -0.1f});
        e.step(1.0f / 60);
        ++frames;
    }
    // The counter's growth over the loop divided by its frames: 30 allocations in 10 frames report
    // 3.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}

} // namespace

// Only the walker count changes between runs while the rig stays single, so growth in time from 10
// to 1000 comes from the animators.
BENCHMARK(AnimatorsAndRig)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
