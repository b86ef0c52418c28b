/*
 * Turns a designer's mistake into one logged error and a quit request, and checks a variant's
 * speed profile for one such mistake. The check only returns a text and reports nothing itself.
 */
#include "game/variants/designer_error.h"

#include "game/core/reference_manager.h"
#include "game/player/spider_controller.h"
#include "platform/content.h"

#include <fmt/format.h>

namespace game {

void RefuseDesignerError(const engine::Component& component, const std::string& field, const std::string& problem) {
    engine::Engine& engine = engine::current();
    engine::ContentError error(problem);
    error.atField(field).inComponent(component.typeName()).atObject(component.gameObject().path());
    // The active scene may have no build entry; the error then goes out without a file name.
    if (const engine::BuildEntry* entry = engine.buildEntry(engine.activeScene().buildIndex()))
        error.inFile(engine::assets().fileOf(entry->file, ".json"));
    engine::Log::error(error.what());
    engine.requestQuit(2);
}

std::string VariantSpeedProfileProblem(const engine::Component* profile) {
    if (!profile) return "has no speed profile";
    const ReferenceManager* registry = ReferenceManager::Instance();
    // With no registry or no spider there is no name to compare, so only a missing profile is
    // reported.
    const SpiderController* spider = registry ? registry->spiderController.get() : nullptr;
    if (spider && profile->name() == spider->name())
        return fmt::format("speed profile on \"{}\" saves under the runner's key \"{}moveSpeed\"", profile->name(),
                           profile->name());
    return {};
}

} // namespace game
