#pragma once
#include "game/economy/gallery_card_data.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// One card of a gallery: its picture, lock overlay, selection marker and button. The card's
/// index is its place among its siblings; whether it is unlocked is saved under its object's name.
class SpiderPanel : public engine::Component {
public:
    /// The card's index among its siblings (0-based), set at creation.
    int spiderId = 0;
    engine::Ref<engine::Image> spiderImage;
    engine::Ref<engine::TweenAnimation> animation;
    engine::Ref<engine::GameObject> lockSprite;
    engine::Ref<engine::GameObject> selectedSpiderSprite;
    engine::Ref<engine::Button> selectedSpider;
    /// The card's picture has been set.
    bool SpiderdataSaved = false;

    bool IsDataSaved() const { return SpiderdataSaved; }
    /// 1 once the card is unlocked (saved under the card's object name).
    int LockSpider() const;
    void SetLockSpider(int value);

    /// Shows the record's picture, if the card has an image, and marks the picture set.
    void SetSpiderData(const SpiderInfo& info);
    /// Saves the card unlocked, shows its picture and its selection marker.
    void SpiderUnlock(const SpiderInfo& info);
    /// Saves the card unlocked.
    void SetAsunlock() { SetLockSpider(1); }
    /// Hides the selection marker.
    void ResetSelectedSpider();
    /// Shows the card unlocked: no lock overlay, a pressable button.
    void ShowUnlocked();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    void OnSpiderClick();
};

} // namespace game
