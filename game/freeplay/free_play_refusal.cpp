/*
 * Reports a content problem with its field, component type, object path and, when the active scene
 * has a build entry, its file, then asks the engine to quit with code 2.
 */
#include "game/freeplay/free_play_refusal.h"

#include "platform/content.h"

namespace game {

void RefuseFreePlay(const engine::Component& component, const std::string& type, const std::string& field,
                    const std::string& problem) {
    engine::Engine& engine = engine::current();
    engine::ContentError error(problem);
    error.atField(field).inComponent(type).atObject(component.gameObject().path());
    if (const engine::BuildEntry* entry = engine.buildEntry(engine.activeScene().buildIndex()))
        error.inFile(engine::assets().fileOf(entry->file, ".json"));
    engine::Log::error(error.what());
    engine.requestQuit(2);
}

} // namespace game
