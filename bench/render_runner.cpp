// The runner view on the software renderer: a winding 1,000-unit track with 1,000 creatures of
// eight shapes each, every one with its level badge (a world-space canvas with a two-digit
// number), under a screen interface (level counter, growth bar, coin counter), seen by a runner
// camera whose far plane sits just past the fog, drawn at 1080x1920 into a hidden window's
// offscreen picture. Prints the frame time (engine step, scene and interface reading and drawing,
// with one frame in flight as a swap chain keeps it), frames per second, draw calls, the meshes
// and interface batches they went to, shape instances and the heap allocations of a
// steady-state frame. Argument 1 draws every text with the dark outline the game gives its texts
// (eight more copies of each letter), 0 without.
// Run under a display, e.g.
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/bench_render_runner
#include "platform/backend/sdl.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/render/track_ribbon.h"
#include "platform/render_settings.h"
#include "platform/spline.h"
#include "platform/ui.h"

#include "bench/support/allocation_counter.h"
#include "bench/support/drawn_frames.h"
#include "bench/support/offscreen_window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void part(Transform& parent, const char* name, Primitive primitive, glm::vec3 position, glm::vec3 euler,
          glm::vec3 scale, Color color) {
    GameObject* o = createObject(name, &parent);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(euler);
    o->transform().setLocalScale(scale);
    auto* mesh = o->addComponent<MeshRenderer>();
    mesh->primitive = primitive;
    mesh->color = color;
}

// Texts get the game's dark outline when asked.
Color outline{0, 0, 0, 0};

// A level badge over a creature, turned to the runner camera: a number on a dark plate.
void badge(Transform& creature, int level) {
    GameObject* o = createObject("Badge", &creature);
    o->addComponent<Canvas>()->setRenderMode(CanvasRenderMode::WorldSpace);
    o->transform().setLocalPosition({0, 1.3f, 0});
    o->transform().setLocalEulerAngles({-45, 180, 0});
    o->transform().setLocalScale(glm::vec3(0.01f));
    auto* plate = o->getComponent<RectTransform>();
    plate->setPivot({0.5f, 0.5f});
    plate->setSizeDelta({140, 90});
    o->addComponent<Image>()->color = {0, 0, 0, 0.35f};
    GameObject* number = createObject("Number", &o->transform());
    auto* r = number->addComponent<RectTransform>();
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setSizeDelta({0, 0});
    auto* text = number->addComponent<Text>();
    text->text = fmt::format("{:02}", level);
    text->fontSize = 70;
    text->color = level % 3 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    text->outline = outline;
}

// What the screen shows during a run: the level counter, the growth bar and the coin counter.
void hud() {
    GameObject* canvas = createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto widget = [&](const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
        GameObject* o = createObject(name, &canvas->transform());
        auto* r = o->addComponent<RectTransform>();
        r->setAnchors(anchor, anchor);
        r->setAnchoredPosition(at);
        r->setSizeDelta(size);
        return o;
    };
    auto* level = widget("LevelCounter", {0.5f, 0}, {0, 120}, {600, 110})->addComponent<Text>();
    level->text = "Level 07";
    level->fontSize = 72;
    level->outline = outline;
    widget("BarBack", {0.5f, 0}, {0, 230}, {700, 40})->addComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 0.8f};
    auto* bar = widget("Bar", {0.5f, 0}, {0, 230}, {700, 40})->addComponent<Image>();
    bar->color = {1.0f, 0.44f, 0.26f, 1};
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0.6f);
    auto* coins = widget("Coins", {1, 0}, {-160, 60}, {280, 80})->addComponent<Text>();
    coins->text = "1,250";
    coins->fontSize = 56;
    coins->alignment = TextAlignment::MiddleRight;
    coins->outline = outline;
}

// A body, a head, two eyes and four legs: eight shapes of three kinds, and a badge.
void creature(glm::vec3 at, Color color, int level) {
    GameObject* root = createObject("Creature");
    root->transform().setPosition(at);
    part(root->transform(), "Body", Primitive::Sphere, {}, {}, {1.1f, 0.8f, 1.5f}, color);
    const Color dark{0.23f, 0.23f, 0.23f, 1.0f}, white{1, 1, 1, 1};
    part(root->transform(), "Head", Primitive::Sphere, {0, 0.25f, -0.8f}, {}, glm::vec3(0.65f), dark);
    part(root->transform(), "LeftEye", Primitive::Sphere, {-0.16f, 0.42f, -1.08f}, {}, glm::vec3(0.16f), white);
    part(root->transform(), "RightEye", Primitive::Sphere, {0.16f, 0.42f, -1.08f}, {}, glm::vec3(0.16f), white);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            part(root->transform(), "Leg", Primitive::Cylinder, {0.5f * side, -0.38f, 0.35f * end}, {0, 0, 40 * side},
                 {0.12f, 0.25f, 0.12f}, dark);
    badge(root->transform(), level);
}

void buildRunnerScene() {
    RenderSettings& look = renderSettings();
    look.setFog(true);
    look.setFogColor({0.86f, 0.9f, 0.95f, 1});
    look.setFogDistances(30, 140);

    GameObject* eye = createObject("Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 6, 10});
    eye->transform().setEulerAngles({-20, 0, 0});
    eye->addComponent<Camera>()->farClipPlane = 160; // just beyond the fog

    GameObject* ground = createObject("Ground");
    ground->transform().setPosition({0, -1.5f, -100});
    ground->transform().setLocalScale({400, 1, 400});
    auto* soil = ground->addComponent<MeshRenderer>();
    soil->primitive = Primitive::Plane;
    soil->color = {0.79f, 0.75f, 0.66f, 1.0f};

    // A winding track 1,000 units long with the creatures on it in pairs.
    GameObject* track = createObject("Track");
    std::vector<SplinePoint> points;
    for (int i = 0; i <= 40; ++i)
        points.push_back({{(i % 2 ? 5.0f : -5.0f) * (i > 0), 0.0f, 6.0f - 25.0f * static_cast<float>(i)}});
    track->addComponent<SplineComputer>()->setPoints(points);
    track->addComponent<TrackRibbon>()->width = 6.0f;
    const SplineComputer& spline = *track->getComponent<SplineComputer>();
    for (int i = 0; i < 1000; ++i) {
        SplineSample s = spline.evaluate(0.005 + 0.99 * (i / 2) / 500.0);
        float hue = static_cast<float>(i % 12) / 12.0f;
        creature(s.position + s.right * (i % 2 ? 1.5f : -1.5f) + glm::vec3(0, 0.7f, 0),
                 {0.5f + 0.5f * std::cos(6.2832f * hue), 0.5f + 0.5f * std::cos(6.2832f * (hue - 0.33f)),
                  0.5f + 0.5f * std::cos(6.2832f * (hue - 0.67f)), 1.0f},
                 1 + i % 30);
    }
    hud();
}

void RunnerView(benchmark::State& state) {
    std::unique_ptr<GameWindow> window = bench::openOffscreenWindow(state);
    if (!window) return;
    std::string error;
    if (!window->setFont(std::string(SPIDER_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Log::setSink({});
    {
        Engine e;
        outline = state.range(0) ? Color{0.11f, 0.09f, 0.13f, 1} : Color{0, 0, 0, 0};
        buildRunnerScene();
        RenderStats stats = bench::drawFrames(state, *window, e);
        state.counters["meshes"] = stats.meshes;
        state.counters["ui_batches"] = stats.interfaceBatches;
    }
}

} // namespace

BENCHMARK(RunnerView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_MAIN();
