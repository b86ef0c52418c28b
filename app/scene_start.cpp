/*
 * Startup helpers that turn a scene argument and the ad settings file into engine state, and give
 * input scripts a way to find widgets by name.
 */
#include "app/scene_start.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <charconv>

bool loadFirstScene(engine::Engine& engine, const std::string& scene) {
    const engine::BuildEntry* entry = nullptr;
    if (scene.empty()) entry = engine.buildEntry(0);
    else if (int index = 0; scene.find_first_not_of("0123456789") == std::string::npos) {
        // An index too large for an int names no scene, like any other index past the list.
        auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
        // Text made only of digits is treated as an index, so "2" asks for entry 2 and is not
        // looked up as a name, while "2a" goes to the name lookup below.
        entry = ec == std::errc() && end == scene.data() + scene.size() ? engine.buildEntry(index) : nullptr;
    } else entry = engine.buildEntry(scene);
    if (!entry) {
        engine::Log::error(engine::ContentError("no scene \"" + (scene.empty() ? "0" : scene) + "\" in the build list")
                               .inFile(engine::assets().fileOf("build", ".json"))
                               .what());
        return false;
    }
    engine.loadScene(entry->index);
    // A quit requested by the time loading returns counts as failure, so callers stop before the
    // first frame.
    return !engine.quitRequested();
}

void configureAdSimulator(engine::Engine& engine, const std::string& dataDir) {
    const engine::AdSimSettings settings = engine::AdSimSettings::load(dataDir + "/adsim.json");
    engine.service<engine::Ads>().configure(settings);
    engine.service<engine::Analytics>().setAvailable(settings.analytics);
}

InputScript::WidgetLocator widgetLocator(engine::Engine& engine) {
    // Holds the engine by reference, so the locator must not outlive it. The name is looked up on
    // each call.
    return [&engine](const std::string& name) -> std::optional<glm::vec2> {
        engine::GameObject* object = engine.find(name);
        return object ? engine::widgetScreenPoint(*object) : std::nullopt;
    };
}
