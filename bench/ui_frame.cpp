// Frame cost of the interface kind on a store-like screen: N cards (image, button, label) in a
// scroll view on one canvas, a needle swept over three trigger zones, and a finger dragging the
// gallery. Every frame lays the interface out three times, routes the pointer and checks the
// areas. The second argument 1 times one layout pass alone instead of the frame. Prints the cost
// per widget per frame (or pass) and per frame, the heap allocations of a steady-state frame and
// the rectangles placed in one.
//
// QuietCanvas and OneTextPerFrame time the interface's three frame passes alone on the same
// screen: nothing touched, then one card's label changing its text every frame (a text is no
// layout input). The untouched canvas should cost next to nothing against the moving one's frame.
#include "platform/engine.h"
#include "platform/ui.h"

#include "bench/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

engine::RectTransform* widget(engine::GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 size, glm::vec2 at) {
    engine::GameObject* o = engine::createObject(name, &parent->transform());
    auto* r = o->addComponent<engine::RectTransform>();
    r->setAnchorMin(anchorMin);
    r->setAnchorMax(anchorMax);
    r->setSizeDelta(size);
    r->setAnchoredPosition(at);
    return r;
}

struct Store {
    engine::RectTransform* needle = nullptr;
    std::vector<engine::Text*> labels;
};

// The store screen: a scroll view of cards, three trigger zones and a needle over them.
Store buildStore(int cards) {
    Store store;
    engine::GameObject* root = engine::createObject("Canvas");
    root->addComponent<engine::Canvas>();
    engine::RectTransform* view = widget(root, "View", {0, 0}, {1, 1}, {0, -400}, {0, 0});
    view->gameObject().addComponent<engine::Image>();
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    engine::RectTransform* content =
        widget(&view->gameObject(), "Content", {0, 0}, {1, 0}, {0, 220.0f * cards}, {0, 0});
    content->setPivot({0.5f, 0});
    scroll->setContent(content);
    for (int i = 0; i < cards; ++i) {
        engine::RectTransform* card =
            widget(&content->gameObject(), "Card", {0.5f, 0}, {0.5f, 0}, {800, 200}, {0, 110.0f + 220.0f * i});
        card->gameObject().addComponent<engine::Image>();
        card->gameObject().addComponent<engine::Button>();
        store.labels.push_back(widget(&card->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})
                                   ->gameObject()
                                   .addComponent<engine::Text>());
    }
    for (int z = 0; z < 3; ++z)
        widget(root, "Zone", {0, 1}, {0, 1}, {300, 50}, {200.0f + 300.0f * z, -100})
            ->gameObject()
            .addComponent<engine::TriggerArea>();
    store.needle = widget(root, "Needle", {0, 1}, {0, 1}, {10, 60}, {60, -100});
    store.needle->gameObject().addComponent<engine::TriggerArea>();
    return store;
}

// The same counters for every case (the CSV output needs them all in each row).
void report(benchmark::State& state, long frames, long cards, long allocations, std::uint64_t placed) {
    const long widgets = 3 + 2 * cards + 4;
    const auto perFrame = static_cast<double>(frames);
    // Seconds per widget per frame and per frame; the SI suffix shows them in nanoseconds ("5.2n")
    // and microseconds ("1.2us").
    state.counters["per_widget_frame"] = benchmark::Counter(perFrame * static_cast<double>(widgets),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_frame"] =
        benchmark::Counter(perFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / perFrame;
    state.counters["placed_per_frame"] = static_cast<double>(placed) / perFrame;
}

void InterfaceFrame(benchmark::State& state) {
    engine::Log::setSink({});
    engine::Engine e;
    const int cards = static_cast<int>(state.range(0));
    engine::RectTransform* needle = buildStore(cards).needle;

    e.input().queuePointerDown({540, 1200});
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60.0f);
    long frames = 0;
    float x = 60, finger = 1200;
    const long before = bench::allocations.load();
    const std::uint64_t placedBefore = engine::ui().placements();
    const bool passOnly = state.range(1) != 0;
    for (auto _ : state) {
        if (passOnly) {
            engine::ui().layout();
            ++frames;
            continue;
        }
        x = x > 1100 ? 60 : x + 7; // the needle sweeps the bar and wraps
        needle->transform().setLocalPosition({x, needle->transform().localPosition().y, 0});
        finger = finger < 300 ? 1200 : finger - 3;
        e.input().queuePointerMove({540, finger});
        e.step(1.0f / 60.0f);
        ++frames;
    }
    report(state, frames, cards, bench::allocations.load() - before, engine::ui().placements() - placedBefore);
}

// The three passes of one frame, as the engine runs them around the updates.
void interfacePasses(engine::UiSystem& ui) {
    ui.beforeUpdate();
    ui.lateUpdate();
    ui.endOfFrame();
}

// Argument 1: cards; argument 2: 0 leaves the canvas untouched, 1 changes one label's text a frame.
void InterfacePasses(benchmark::State& state) {
    engine::Log::setSink({});
    engine::Engine e;
    const Store store = buildStore(static_cast<int>(state.range(0)));
    const bool textChanges = state.range(1) != 0;
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60.0f);
    engine::UiSystem& ui = engine::ui();
    const std::string texts[] = {"Buy 120", "Owned"};
    long frames = 0;
    const long before = bench::allocations.load();
    const std::uint64_t placedBefore = ui.placements();
    for (auto _ : state) {
        if (textChanges) store.labels[frames % store.labels.size()]->text = texts[frames % 2];
        interfacePasses(ui);
        ++frames;
    }
    report(state, frames, state.range(0), bench::allocations.load() - before, ui.placements() - placedBefore);
}

} // namespace

BENCHMARK(InterfaceFrame)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(InterfacePasses)
    ->ArgNames({"cards", "text_changes"})
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
