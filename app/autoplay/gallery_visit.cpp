#include "app/autoplay/gallery_visit.h"

#include "game/economy/spider_store_handler.h"

#include <fmt/format.h>

namespace {
constexpr double lookSeconds = 1.5;  // the slide in, and a look at the cards
constexpr double closeSeconds = 0.5; // the slide out
constexpr double setUpSeconds = 3.0; // a gallery sets itself up a second after its scene starts
} // namespace

bool GalleryVisit::busy(engine::Engine& engine, double now, const Tap& tap, const Print& print) {
    const game::SpiderStoreHandler* store = engine.findObjectOfType<game::SpiderStoreHandler>();
    switch (step_) {
    case Step::Waiting:
        if (!store) return false; // a scene without a gallery: try the next one
        if (until_ == 0.0) until_ = now + setUpSeconds;
        if (!store->currentGalaryItem) return now < until_;
        if (!tap("GalleryButton")) return false;
        step_ = Step::Open;
        until_ = now + lookSeconds;
        return true;
    case Step::Open:
        if (now < until_) return true;
        if (store) {
            int unlocked = 0;
            for (const auto& card : store->characterItems)
                if (card && card->LockSpider() == 1) ++unlocked;
            print(fmt::format("gallery: {} of {} cards unlocked", unlocked, store->characterItems.size()));
        }
        tap("CloseButton");
        step_ = Step::Closing;
        until_ = now + closeSeconds;
        return true;
    case Step::Closing:
        if (now < until_) return true;
        step_ = Step::Done;
        return false;
    case Step::Done: return false;
    }
    return false;
}
