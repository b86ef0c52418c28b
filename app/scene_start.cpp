#include "app/scene_start.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

bool loadFirstScene(engine::Engine& engine, const std::string& scene) {
    const engine::BuildEntry* entry = nullptr;
    if (scene.empty()) entry = engine.buildEntry(0);
    else if (scene.find_first_not_of("0123456789") == std::string::npos) entry = engine.buildEntry(std::stoi(scene));
    else entry = engine.buildEntry(scene);
    if (!entry) {
        engine::Log::error(engine::ContentError("no scene \"" + (scene.empty() ? "0" : scene) + "\" in the build list")
                               .inFile(engine::assets().fileOf("build", ".json"))
                               .what());
        return false;
    }
    engine.loadScene(entry->index);
    return !engine.quitRequested();
}

void configureAdSimulator(engine::Engine& engine, const std::string& dataDir) {
    const engine::AdSimSettings settings = engine::AdSimSettings::load(dataDir + "/adsim.json");
    engine.service<engine::Ads>().configure(settings);
    engine.service<engine::Analytics>().setAvailable(settings.analytics);
}

InputScript::WidgetLocator widgetLocator(engine::Engine& engine) {
    return [&engine](const std::string& name) -> std::optional<glm::vec2> {
        engine::GameObject* object = engine.find(name);
        return object ? engine::widgetScreenPoint(*object) : std::nullopt;
    };
}
