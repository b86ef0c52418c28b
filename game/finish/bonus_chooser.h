#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// The needle of the level-complete bonus bar. Its tween animation sweeps it across the zones;
/// the zone it last entered sets the reward (the run's coins times the zone's factor) and the
/// coin icons flown for it. A claim pays that reward once through the wallet, which then flies
/// the icons and loads the next scene.
class BonusChooser : public engine::Component {
public:
    /// The registered needle, which a granted rewarded ad claims through.
    static engine::Ref<BonusChooser> Instance() { return instance_; }

    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Button> claim;
    /// The ad-claim control (optional); it goes inert with the claim, so no ad is watched for a
    /// bonus that was already paid.
    engine::Ref<engine::Button> adClaim;
    /// The run's collected coins, read at creation.
    int collectedAmount = 0;
    /// The bonus of the current zone; 0 until the needle first enters one.
    int value = 0;
    /// Coin icons for the current zone; 0 until the first zone.
    int cashSpawnCount = 0;

    /// Claims the current bonus: the claim controls go inert, the wallet pays and reloads, the
    /// needle stops where it stands. Only the first claim of a level pays; later ones do nothing.
    void ClaimBonus();
    /// Asks for a rewarded ad for the bonus (purpose SpiderBonusAd); its grant claims through
    /// Instance(). Asks nothing once the bonus is claimed.
    void GiveBonusCashAD();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onTriggerEnter2D(engine::TriggerArea& other) override;
    void onTriggerExit2D(engine::TriggerArea& other) override;

private:
    bool claimed_ = false;
    static inline engine::Ref<BonusChooser> instance_;
};

} // namespace game
