#pragma once
#include "game/freeplay/power_behaviour.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <vector>

namespace game {

/// The power button of the gameplay screen: shows the selected power's icon and use count, throws
/// the power at the nearest object tagged "EnemyBase" when pressed, and swaps the count for an ad
/// button (1 s later) once the uses run out. One per runner scene, in the registry's powerSystem
/// slot; the end point and the bonus gates switch it off for the rest of the scene.
class PowerSystem : public engine::Component {
public:
    engine::Ref<engine::Button> powerButton;
    /// The button's icon.
    engine::Ref<engine::Image> buttonSprite;
    /// The use count.
    engine::Ref<engine::Text> PowerAmount;
    /// The count display.
    engine::Ref<engine::GameObject> PowerAmountObject;
    /// The button that offers a use for a rewarded ad.
    engine::Ref<engine::GameObject> adButton;
    /// The powers offered; the first is selected at start.
    std::vector<engine::AssetRef<PowerBehaviour>> powerBehaviours;
    engine::AssetRef<PowerBehaviour> currentPower;
    /// The one free refill of UpdatePower has been used in this scene.
    bool powerAdded = false;
    /// The spider's transform, taken at creation.
    engine::Ref<engine::Transform> player;
    /// The last target found.
    engine::Ref<engine::Transform> closestEnemyBase;

    int PowerCount() const { return currentPower->powerAmount; }
    /// True once DisableButton ran: the buttons do nothing for the rest of the scene.
    bool Disabled() const { return disabled_; }

    /// Selects the power at index, shows its icon and count and adds the button's click listener.
    void GetSelectedPower(int index);
    /// The power button's click: throws the current power at the nearest enemy group.
    void Listener();
    /// Makes the nearest active "EnemyBase" object the target; a previous target that is gone or
    /// inactive counts as none. Logs a warning when there is no target.
    void FindClosestEnemyBase();
    /// Shows the count, or hides it and shows the ad button 1 s later (real time) when it is 0.
    void CheckAdStatus();
    /// One free use, once per scene.
    void UpdatePower();
    /// One use, every call (the reward of the power's ad).
    void UpdatePowerOnAd();
    /// The ad button's click: asks for a rewarded ad whose reward is UpdatePowerOnAd.
    void ShowPowerAd();
    /// Hides the count display and switches the power off for the rest of the scene.
    void DisableButton();
    void InitAllPower();
    void AssignPowerUiData();
    void AddSpiderListeners();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    bool disabled_ = false;
};

} // namespace game
