/*
 * Builds one effect pool per configured holder at creation, then serves play requests from those
 * pools. onCreate fills the holders_ map that PlayParticle searches, so a request made before it
 * has run, or after one of its early returns, logs an error and plays nothing.
 */
#include "game/feedback/particle_manager.h"

namespace game {

SPIDER_COMPONENT(ParticleManager);
SPIDER_DATA_ASSET(ParticleDataHolder);

namespace {
void designerError(const char* message) { engine::Log::error(std::string(message) + " !! Safe Return !! "); }
} // namespace

void ParticleManager::onCreate() {
    SingletonLocal<ParticleManager>::onCreate();
    if (popupPoolers.empty()) return designerError("Pooler Data Not Assigned");
    if (!container) return designerError("Container Not Assigned");
    for (auto& holder : popupPoolers) {
        holder->poolContainer = &container->transform();
        holder->pool = std::make_unique<ObjectPooler<Particle>>();
        holder->pool->Initialize(holder->poolSize, *holder->particleTemplate, &container->transform());
        // Two holders with the same type share one key: the later one replaces the earlier, whose
        // pool is then never drawn from.
        holders_[holder->particleType] = holder.get();
    }
}

void ParticleManager::PlayParticle(ParticleType type, glm::vec3 position) {
    auto found = holders_.find(type);
    if (found == holders_.end()) return designerError("Provided Particle Type Does not Exist");
    Particle* effect = found->second->pool->GetNew();
    if (!effect) return;
    effect->transform().setPosition(position);
    effect->particle->play();
    effect->StartTimer();
}

} // namespace game
