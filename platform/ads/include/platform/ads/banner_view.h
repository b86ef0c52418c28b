#pragma once
#include "platform/ads/ad_format.h"

#include <memory>

namespace engine {

struct BannerState;

enum class BannerSize { Standard, MediumRectangle };
enum class BannerPosition { Bottom, BottomLeft };

/// A banner view: created hidden and empty, then loaded with a request (a request whose extras
/// map "collapsible" to a side makes it collapsible). Owned by whoever made it; destroying it
/// takes it off the screen.
class BannerView {
public:
    explicit BannerView(std::shared_ptr<BannerState> state);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Loads an ad into the view after the simulator's latency; loaded or loadFailed follows.
    void load(const AdRequest& request);
    void show();
    void hide();
    BannerSize size() const;
    const std::string& responseInfo() const;
    AdEvents& events();

private:
    std::shared_ptr<BannerState> state_;
};

} // namespace engine
