/*
 * Runs a card gallery from one number, the count of unlocked cards, which GetIndex reads from the
 * spider or from the preferences; count - 1 is then the highest unlocked card. One second after
 * start, Initialize selects that card, scrolls towards it and fills in the card pictures; opening
 * the gallery later selects it again. A press on a card arrives through UpGradeSpider, which
 * raises the change event and then selects the card. The selection made at set-up or on opening
 * raises no event.
 */
#include "game/economy/spider_store_handler.h"

#include "game/core/reference_manager.h"
#include "game/economy/picture.h"
#include "game/feedback/sound_handler.h"
#include "game/player/spider_handler.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(SpiderStoreHandler);
// Not "SpiderData" in C++: the creature sheets already have a record of that name.
SPIDER_DATA_ASSET_AS(GalleryCardData, "SpiderData");
SPIDER_CLICK_ACTION(SpiderStoreHandler, OpenSpiderStore);
SPIDER_CLICK_ACTION_AS(SpiderStoreHandler, ToggleGallery, "ActiveSpiderPanel");

engine::OwnedEvent<SpiderStoreHandler, int> SpiderStoreHandler::onSpiderChange;
engine::OwnedEvent<SpiderStoreHandler, int> SpiderStoreHandler::onGunChange;

void SpiderStoreHandler::visitFields(engine::Fields& f) {
    f("isSpiderStore", isSpiderStore)("spiderData", spiderData)("characterItems", characterItems);
    f("characterContent", characterContent)("scrollRect", scrollRect)("spiderGalaryButton", spiderGalaryButton);
    f("main_galary", main_galary)("selectedCharacter", selectedCharacter);
}

// The spider's handler lives in the player's folder, which knows nothing of the store, so the
// spider gallery hands it the picks itself, on the handler's behalf (dropped when it goes).
void SpiderStoreHandler::onStart() {
    if (isSpiderStore)
        if (ReferenceManager* refs = ReferenceManager::Instance())
            if (SpiderHandler* spider = refs->spiderHandler.get())
                onSpiderChange.add(spider, [spider](int index) { spider->ChangeCharacterThroughStore(index); });
    startRoutine(InitializeLater(), "InitializeLater");
}

void SpiderStoreHandler::onDestroy() {
    // The events are static and outlive this object, so their subscribers are dropped here rather
    // than kept for a later scene's gallery.
    onSpiderChange.clear();
    onGunChange.clear();
}

engine::Routine SpiderStoreHandler::InitializeLater() {
    co_await engine::waitRealSeconds(1.0f);
    Initialize();
}

int SpiderStoreHandler::GetIndex() const {
    int unlocked = 0;
    if (isSpiderStore) {
        if (ReferenceManager* refs = ReferenceManager::Instance())
            if (SpiderHandler* spider = refs->spiderHandler.get()) unlocked = spider->currentLevelCount;
    } else {
        unlocked = engine::prefs().getInt("WeaponStoreCount");
    }
    // A count above the number of cards would lead past the list: level 12 with 10 cards gives 10,
    // so card 9 is the highest.
    return std::min(unlocked, CardCount());
}

const SpiderInfo* SpiderStoreHandler::Record(int i) const {
    // Null covers a missing sheet, a negative index (a count of 0 asks for -1) and a sheet shorter
    // than the card list.
    if (!spiderData || i < 0 || i >= static_cast<int>(spiderData->spiderData.size())) return nullptr;
    return &spiderData->spiderData[i];
}

void SpiderStoreHandler::Initialize() {
    selectedCharacter->gameObject().setActive(true);
    if (engine::prefs().getInt("GameStart") == 0) engine::prefs().setInt("GameStart", 1);
    const int records = spiderData ? static_cast<int>(spiderData->spiderData.size()) : 0;
    // A mismatch is only logged; Record and the checks in CuurentPlayingSpider keep surplus cards
    // from reading past the sheet.
    if (records != CardCount()) engine::Log::error("Tarvok Spider Not Complete Safe Wapsi ");
    spiderGalaryButton->onClick.add(this, [this] { OpenSpiderStore(); });
    characterContent->gameObject().setActive(true);
    scrollRect->setContent(characterContent.get());
    const int index = GetIndex();
    SpiderPanelAdjustment(index, CardCount());
    if (const SpiderInfo* record = Record(index - 1)) ShowPicture(*selectedCharacter, record->spiderSprite);
    // A count of 0 still selects card 0, which also unlocks it.
    CuurentPlayingSpider(std::max(0, index - 1));
    // Fills in the cards that have no picture yet; a card selected just before already got its own
    // through SpiderUnlock.
    for (int i = 0; i < CardCount(); ++i)
        if (SpiderPanel* card = characterItems[i].get(); card && !card->IsDataSaved())
            if (const SpiderInfo* record = Record(i)) card->SetSpiderData(*record);
}

void SpiderStoreHandler::UpGradeSpider(int id) {
    (isSpiderStore ? onSpiderChange : onGunChange).raise(id);
    CuurentPlayingSpider(id);
}

bool SpiderStoreHandler::ContainId(int id) const {
    const SpiderPanel* selected = currentGalaryItem.get();
    return selected && selected->spiderId == id;
}

// A card past either array (fewer records than cards, reported at set-up) is not selected.
void SpiderStoreHandler::CuurentPlayingSpider(int i) {
    const SpiderInfo* record = Record(i);
    if (i < 0 || i >= CardCount() || !record || !characterItems[i]) return;
    // The old marker goes off before the new one comes on, so selecting the same card again leaves
    // it marked.
    if (SpiderPanel* previous = currentGalaryItem.get()) previous->ResetSelectedSpider();
    SpiderPanel& card = *characterItems[i];
    card.SpiderUnlock(*record);
    ShowPicture(*selectedCharacter, record->spiderSprite);
    currentGalaryItem = &card;
    ActiveSpider(i);
}

void SpiderStoreHandler::ActiveSpider(int i) {
    // Unlocks cards 0 to i and relocks none, so picking card 1 when 4 are unlocked leaves cards 2
    // and 3 open.
    for (int k = 0; k <= i && k < CardCount(); ++k)
        if (SpiderPanel* card = characterItems[k].get()) {
            card->SetAsunlock();
            card->ShowUnlocked();
        }
}

void SpiderStoreHandler::ActiveSpiderPanel(int type) {
    if (type != 0) {
        engine::Log::info("Wrong Spider Panel");
        return;
    }
    ChangeSpiderPanelState();
}

void SpiderStoreHandler::ChangeSpiderPanelState() {
    spiderPanel = !spiderPanel;
    engine::GameObject& panel = *main_galary;
    // Child 1 of the panel must be the sliding window; reordering the panel's children breaks
    // this.
    engine::GameObject& window = panel.transform().child(1)->gameObject();
    // A window its "in" slide put away (the designer's completion action) comes back with the panel.
    if (spiderPanel) {
        panel.setActive(true);
        window.setActive(true);
    }
    // Closing only plays the slide; neither object is deactivated here.
    if (engine::TweenAnimation* slide = window.getComponent<engine::TweenAnimation>())
        slide->restartById(spiderPanel ? "out" : "in");
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.ButtonClick(), 1.0f);
}

// One scroll at a time: a new one takes over from wherever the last one had got to.
void SpiderStoreHandler::SpiderPanelAdjustment(int index, int length) {
    // The target is 1 for index 0 and falls as the index grows: index 3 of 10 gives 0.7. An empty
    // gallery gives 1 instead of dividing by zero.
    const float to = length == 0 ? 1.0f : 1.0f - static_cast<float>(index) / static_cast<float>(length);
    scroll_.kill();
    scroll_ = engine::tweenValue(
        this, [this] { return scrollRect ? scrollRect->value() : 1.0f; },
        [this](float v) {
            if (engine::ScrollRect* view = scrollRect.get()) view->setValue(v);
        },
        to, 2.0f);
}

void SpiderStoreHandler::OpenSpiderStore() {
    engine::Log::info("SpiderStoreOpen");
    ChangeSpiderPanelState();
    const int index = GetIndex();
    SpiderPanelAdjustment(index - 1, CardCount());
    CuurentPlayingSpider(std::max(0, index - 1));
}

} // namespace game
