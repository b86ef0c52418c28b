/*
 * Spawns the crowd from inside the free-play event: GeneratePedestrians goes through the points
 * and asks GetPedestrianTemplate for a fresh draw at each one.
 */
#include "game/freeplay/pedestrian_manager.h"

#include "game/freeplay/free_play_refusal.h"
#include "game/freeplay/pedestrian.h"
#include "game/freeplay/player_shifting.h"

namespace game {

SPIDER_COMPONENT_AS(PedestrianManager, "PedestrainManager");

void PedestrianManager::visitFields(engine::Fields& f) {
    f("pedestrain", pedestrianTemplates)("pedestrainsPoint", spawnPoints);
    // GetPedestrianTemplate cannot draw from an empty list, so this pairing is refused while the
    // fields are read. Without spawn points an empty list is fine, as nothing is drawn.
    if (!spawnPoints.empty() && pedestrianTemplates.empty())
        throw engine::ContentError("spawn points need at least one pedestrian template").atField("pedestrain");
}

void PedestrianManager::onCreate() {
    PlayerShifting::OnPlayerInFreePlay.add(this, [this] { GeneratePedestrians(); });
}

const engine::Template* PedestrianManager::GetPedestrianTemplate() {
    const int count = static_cast<int>(pedestrianTemplates.size());
    lastTemplate = pedestrianTemplates.at(static_cast<std::size_t>(engine::current().random().range(0, count))).get();
    return lastTemplate;
}

void PedestrianManager::GeneratePedestrians() {
    // The try encloses the whole loop: if the third point fails, the first two walkers stay and
    // the remaining points get none.
    try {
        for (const engine::Ref<engine::Transform>& point : spawnPoints) {
            const engine::Template& made = *GetPedestrianTemplate();
            engine::GameObject* walker = engine::instantiate(made, point->position(), point->rotation());
            // Handlers added during a raise miss that raise, so the new walker is released here
            // and not by its own subscription.
            if (Pedestrian* pedestrian = walker->getComponent<Pedestrian>()) pedestrian->CanMove = true;
            walker->transform().setParent(&transform(), true);
        }
    } catch (const engine::ContentError& e) {
        // A broken pedestrian template stops the crowd, not the game.
        engine::Log::error(e.what());
    }
}

} // namespace game
