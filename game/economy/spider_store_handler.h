#pragma once
#include "game/economy/gallery_card_data.h"
#include "game/economy/spider_panel.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <vector>

namespace game {

/// A scrollable gallery of cards opened from a button: the spider gallery (one card per form, the
/// cards up to the spider's level unlocked) or the gun gallery (one card per gun, as many unlocked
/// as "WeaponStoreCount" says). Picking an unlocked card changes the spider's form or the gun for
/// this scene. Nothing is bought here: cards unlock by progress alone.
class SpiderStoreHandler : public engine::Component {
public:
    /// Raised with the picked card by the spider gallery; the spider rebuilds its form for it.
    static engine::OwnedEvent<SpiderStoreHandler, int> onSpiderChange;
    /// Raised with the picked card by the gun gallery; the firing system switches to that gun.
    static engine::OwnedEvent<SpiderStoreHandler, int> onGunChange;

    bool isSpiderStore = true;
    engine::AssetRef<GalleryCardData> spiderData;
    std::vector<engine::Ref<SpiderPanel>> characterItems;
    engine::Ref<engine::RectTransform> characterContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> spiderGalaryButton;
    engine::Ref<engine::GameObject> main_galary;
    engine::Ref<engine::Image> selectedCharacter;
    engine::Ref<SpiderPanel> currentGalaryItem;
    /// Whether the gallery panel is open.
    bool spiderPanel = false;

    /// How many cards are unlocked: the spider's level number, or "WeaponStoreCount", at most the
    /// number of cards.
    int GetIndex() const;
    /// Raises the gallery's change event with id, then selects card id.
    void UpGradeSpider(int id);
    /// True when id is the selected card's index.
    bool ContainId(int id) const;
    /// 0 opens or closes the gallery panel; anything else is refused with a log line.
    void ActiveSpiderPanel(int type);
    /// Bound to the gallery's close control: ActiveSpiderPanel(0).
    void ToggleGallery() { ActiveSpiderPanel(0); }
    /// Scrolls over 2 s so that card index of length is in view (scrollbar 1 - index / length).
    void SpiderPanelAdjustment(int index, int length);
    /// Opens the gallery at the highest unlocked card and selects it.
    void OpenSpiderStore();
    /// Selects card i: its marker, its picture in the large view, and cards 0..i unlocked.
    void CuurentPlayingSpider(int i);

    void visitFields(engine::Fields& f) override;
    void onStart() override;
    void onDestroy() override;

private:
    void Initialize();
    void ChangeSpiderPanelState();
    void ActiveSpider(int i);
    int CardCount() const { return static_cast<int>(characterItems.size()); }
    const SpiderInfo* Record(int i) const;
    engine::Routine InitializeLater();
    engine::Tween scroll_;
};

} // namespace game
