/*
 * Ties a gallery card's saved unlock flag to what the card shows, and passes presses on to the
 * store among its parents. Unlocking is split in two: one step writes the flag, another clears the
 * overlay and enables the button, and the store's ActiveSpider runs both. A press is judged by the
 * saved flag, not by the overlay.
 */
#include "game/economy/spider_panel.h"

#include "game/economy/picture.h"
#include "game/economy/spider_store_handler.h"

namespace game {

SPIDER_COMPONENT(SpiderPanel);

void SpiderPanel::visitFields(engine::Fields& f) {
    f("spiderImage", spiderImage)("animation", animation)("lockSprite", lockSprite);
    f("selectedSpiderSprite", selectedSpiderSprite)("selectedSpider", selectedSpider);
}

int SpiderPanel::LockSpider() const { return engine::prefs().getInt(gameObject().name()); }
void SpiderPanel::SetLockSpider(int value) { engine::prefs().setInt(gameObject().name(), value); }

void SpiderPanel::onCreate() {
    // The store uses this number to index characterItems, so that list must follow the sibling
    // order.
    spiderId = transform().siblingIndex();
    selectedSpider->onClick.add(this, [this] { OnSpiderClick(); });
}

void SpiderPanel::SetSpiderData(const SpiderInfo& info) {
    if (engine::Image* image = spiderImage.get()) ShowPicture(*image, info.spiderSprite);
    SpiderdataSaved = true;
}

void SpiderPanel::SpiderUnlock(const SpiderInfo& info) {
    // Only writes the flag; the overlay and the button change in ShowUnlocked.
    SetAsunlock();
    SetSpiderData(info);
    if (engine::GameObject* marker = selectedSpiderSprite.get()) marker->setActive(true);
}

void SpiderPanel::ResetSelectedSpider() {
    if (engine::GameObject* marker = selectedSpiderSprite.get()) marker->setActive(false);
}

void SpiderPanel::ShowUnlocked() {
    if (engine::GameObject* lock = lockSprite.get()) lock->setActive(false);
    selectedSpider->setInteractable(true);
}

// Locked cards and the selected card only play the press effect.
void SpiderPanel::OnSpiderClick() {
    if (engine::TweenAnimation* press = animation.get()) press->restart();
    SpiderStoreHandler* store = gameObject().getComponentInParent<SpiderStoreHandler>();
    if (!store || store->ContainId(spiderId) || LockSpider() != 1) return;
    engine::Log::info("Click");
    store->UpGradeSpider(spiderId);
    if (engine::GameObject* marker = selectedSpiderSprite.get()) marker->setActive(true);
}

} // namespace game
