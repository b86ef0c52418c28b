#pragma once
#include "platform/analytics.h"
#include "platform/engine.h"

#include <string>

namespace game {

/// Starts the analytics client on its first frame and switches its own collection on. The game
/// sends no event of its own; SendAnalytics is there for screen controls.
class AnalyticTrackers : public engine::Component {
public:
    /// The one that reached its first frame last.
    static engine::Ref<AnalyticTrackers> Instance() { return instance_; }

    /// The client's application object, once it is available.
    const engine::AnalyticsApp* app = nullptr;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

    /// Logs an analytics event of that name with no parameters.
    void SendAnalytics(const std::string& eventName);

    void onStart() override;

private:
    static inline engine::Ref<AnalyticTrackers> instance_;
};

} // namespace game
