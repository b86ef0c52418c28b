#pragma once
#include "platform/engine/service.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// The answer of the client's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
/// The status's name as the log shows it ("Available", "UnavailableDisabled", ...).
const char* dependencyStatusName(DependencyStatus status);

/// One event the client recorded.
struct AnalyticsEvent {
    std::string name;
    double time = 0.0; ///< real seconds since the engine started
};

/// The client's application object, handed out once the client is available.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

/// The analytics client, simulated on the machine: it checks its dependencies in the background
/// (the answer arrives on the main thread at the end of the frame), collects its own
/// "session_start" once collection is switched on, and keeps every event in memory.
class Analytics : public Service {
public:
    explicit Analytics(Engine& engine) : engine_(engine) {}

    /// Off: the dependency check answers UnavailableDisabled (the app sets it from adsim.json).
    void setAvailable(bool available) { available_ = available; }
    /// Checks and, where it can, repairs the client's dependencies; done gets the status.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    /// The default application object; null until a check found the client available.
    const AnalyticsApp* defaultApp() const { return ready_ ? &app_ : nullptr; }
    /// Switches automatic collection; the first switch-on starts the session.
    void setCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collecting_; }
    /// Records an event of that name with no parameters.
    void logEvent(const std::string& name);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    void endOfFrame() override;

private:
    Engine& engine_;
    bool available_ = true;
    bool ready_ = false;
    bool collecting_ = false;
    bool sessionStarted_ = false;
    AnalyticsApp app_;
    std::vector<std::function<void(DependencyStatus)>> checks_;
    std::vector<AnalyticsEvent> events_;
};

/// The current engine's analytics.
Analytics& analytics();

} // namespace engine
