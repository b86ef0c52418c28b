/*
 * Gives callers a handle on a banner whose data lives in a shared state, which load also passes to
 * the ads service.
 */
#include "platform/ads/banner_view.h"

#include "ad_states.h"
#include "platform/ads/ads.h"

namespace engine {

BannerView::BannerView(std::shared_ptr<BannerState> state) : state_(std::move(state)) {}

BannerView::~BannerView() {
    // Other holders can keep the state alive after this view, so it is marked ownerless and
    // hidden.
    state_->ownerGone = true;
    state_->visible = false;
}

void BannerView::load(const AdRequest& request) { ads().loadBanner(state_, request); }
void BannerView::show() { state_->visible = true; }
void BannerView::hide() { state_->visible = false; }
BannerSize BannerView::size() const { return state_->size; }
const std::string& BannerView::responseInfo() const { return state_->response; }
AdEvents& BannerView::events() { return state_->events; }

} // namespace engine
