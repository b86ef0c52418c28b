#pragma once
#include "game/core/singleton_local.h"
#include "game/feedback/particle_data_holder.h"

#include <map>
#include <vector>

namespace game {

/// Plays short one-off effects at a world position from fixed pools made at start, so no effect
/// object is created or destroyed during play.
class ParticleManager : public SingletonLocal<ParticleManager> {
public:
    std::vector<engine::AssetRef<ParticleDataHolder>> popupPoolers;
    engine::Ref<engine::GameObject> container;

    /// Plays one effect of that kind at position; plays nothing when every one is in use.
    void PlayParticle(ParticleType type, glm::vec3 position);

    void visitFields(engine::Fields& f) override { f("popupPoolers", popupPoolers)("container", container); }
    void onCreate() override;

private:
    std::map<ParticleType, ParticleDataHolder*> holders_;
};

} // namespace game
