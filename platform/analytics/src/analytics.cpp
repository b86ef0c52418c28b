/*
 * Keeps a queue of dependency-check callbacks and an in-memory list of events. A check only joins
 * the queue; endOfFrame then answers the whole queue with one status and settles whether
 * defaultApp returns the object. Events go straight into the list, among them the one
 * session_start of the first switch-on.
 */
#include "platform/analytics/analytics.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

namespace engine {

const char* dependencyStatusName(DependencyStatus status) {
    // Indexed by the enum's value, so the order must match DependencyStatus.
    static const char* names[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                  "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                                  "UnavailableUpdating", "UnavailableOther"};
    return names[static_cast<int>(status)];
}

Analytics& analytics() { return current().service<Analytics>(); }

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    checks_.push_back(std::move(done));
}

void Analytics::setCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    if (!enabled || sessionStarted_) return;
    sessionStarted_ = true;
    logEvent("session_start");
}

void Analytics::logEvent(const std::string& name) { events_.push_back({name, engine_.time().unscaledTime}); }

// The check ran in the background during the frame; its answer is handed over here, on the main thread.
void Analytics::endOfFrame() {
    if (checks_.empty()) return;
    const DependencyStatus status = available_ ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled;
    ready_ = available_;
    // Moved out before the loop, so a callback that asks for another check queues it for the next
    // endOfFrame instead of changing the list being walked.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& done : checks) {
        try {
            done(status);
        } catch (const std::exception& e) {
            Log::error(fmt::format("Analytics: a callback failed: {}", e.what()));
        }
    }
}

} // namespace engine
