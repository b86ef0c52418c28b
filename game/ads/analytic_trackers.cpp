/*
 * Asks the analytics client to check its dependencies at start and finishes the setup in the
 * callback. Until that reports Available, app stays null and collection is not switched on from
 * here.
 */
#include "game/ads/analytic_trackers.h"

#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(AnalyticTrackers);

// An unavailable client is reported once and left alone; the game plays on without it.
void AnalyticTrackers::onStart() {
    instance_ = this;
    engine::analytics().checkAndFixDependencies(
        [self = engine::Ref<AnalyticTrackers>(this)](engine::DependencyStatus status) {
            AnalyticTrackers* trackers = self.get();
            // The callback holds a reference rather than a bare pointer, because the component may
            // be gone when the answer arrives.
            if (!trackers) return;
            trackers->dependencyStatus = status;
            if (status == engine::DependencyStatus::Available) {
                trackers->app = engine::analytics().defaultApp();
                engine::analytics().setCollectionEnabled(true);
            } else {
                engine::Log::error(std::string("Could not resolve all Firebase dependencies: ") +
                                   engine::dependencyStatusName(status));
            }
        });
}

void AnalyticTrackers::SendAnalytics(const std::string& eventName) { engine::analytics().logEvent(eventName); }

} // namespace game
