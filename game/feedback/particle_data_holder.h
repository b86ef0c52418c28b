#pragma once
#include "game/core/object_pooler.h"
#include "game/feedback/particle.h"
#include "game/feedback/particle_type.h"

#include <memory>

namespace game {

/// One kind of pooled effect: its template and pool size. The pool itself is made afresh by the
/// particle manager of each scene.
class ParticleDataHolder : public engine::DataAsset {
public:
    std::string poolerName;
    ParticleType particleType = ParticleType::Hit;
    engine::AssetRef<engine::Template> particleTemplate;
    int poolSize = 5;
    /// Most effects one pool may hold; each is a whole object tree made at scene start.
    static constexpr int kLargestPool = 1000;
    engine::Ref<engine::Transform> poolContainer;
    std::unique_ptr<ObjectPooler<Particle>> pool;

    void visitFields(engine::Fields& f) override {
        f("poolerName", poolerName)("particleType", particleType)("particleTemplate", particleTemplate);
        f("poolSize", poolSize, engine::Limits{0, kLargestPool});
    }
};

} // namespace game
