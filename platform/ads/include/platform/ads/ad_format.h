#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

/// The four kinds of ad the simulator serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
constexpr int adFormatCount = 4;

/// The format's key in adsim.json: "banner", "interstitial", "rewarded", "app_open".
const char* adFormatKey(AdFormat format);

/// What an ad request carries: a plain request has no extras.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// What an ad tells its owner. Every callback is optional and runs on the main thread, at the end
/// of a frame.
struct AdEvents {
    std::function<void(std::int64_t value, const std::string& currency)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToOpen;
    /// Banners only.
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
};

/// What a rewarded ad pays once it was watched to its end.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

} // namespace engine
