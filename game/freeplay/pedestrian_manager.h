#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// Fills the free-play area with pedestrians when free play starts: one per spawn point, each of
/// a randomly chosen template, made a child of this object. Nothing spawns later.
class PedestrianManager : public engine::Component {
public:
    std::vector<engine::AssetRef<engine::Template>> pedestrianTemplates;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// The template chosen last.
    const engine::Template* lastTemplate = nullptr;

    /// One pedestrian per spawn point, in list order, set walking.
    void GeneratePedestrians();
    /// A uniformly random template of the list (also kept as lastTemplate).
    const engine::Template* GetPedestrianTemplate();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
};

} // namespace game
