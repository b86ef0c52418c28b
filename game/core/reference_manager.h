#pragma once
#include "game/core/singleton_local.h"
#include "game/economy/upgrade_type.h"

namespace game {

class SpiderController;
class CameraStateController;
class LevelHandler;
class SpiderHandler;
class UIHandler;
class ShieldBoost;
class PlayerShifting;
class BonusLevelGates;
class PortalManager;
class PowerSystem;

/// The scene registry: a plain holder of the scene's managers, filled in the scene file. Every
/// component reaches the managers through it.
class ReferenceManager : public SingletonLocal<ReferenceManager> {
public:
    engine::Ref<engine::Transform> mainCam;
    engine::Ref<LevelHandler> levelHandler;
    /// The screen flow; it holds the growth bar.
    engine::Ref<UIHandler> uiManager;
    engine::Ref<SpiderController> spiderController;
    engine::Ref<SpiderHandler> spiderHandler;
    engine::Ref<CameraStateController> cameraStateController;
    /// The scene's shield booster, which the shield ad's reward applies.
    engine::Ref<ShieldBoost> shieldBoost;
    /// The free-play switch; empty in scenes without a free-play area.
    engine::Ref<PlayerShifting> playerShifting;
    /// The first portal gate of the loaded level (filled by the level loader); a gate ad's reward
    /// goes to it.
    engine::Ref<BonusLevelGates> bonusLevelGates;
    /// The bonus track builder; empty in scenes without portal gates.
    engine::Ref<PortalManager> portalManager;
    /// The power button; empty in scenes without powers.
    engine::Ref<PowerSystem> powerSystem;
    /// The type of the last upgrade for which an ad was requested.
    UpgradeType lastUpgradeType = UpgradeType::None;

    void visitFields(engine::Fields& f) override;
};

} // namespace game
