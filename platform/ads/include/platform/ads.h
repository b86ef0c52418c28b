#pragma once
// Advertising on a local simulator: consent, banners, interstitial, rewarded and app-open ads,
// each a house ad the game draws, with the adsim.json switches for fill, latency and failures.
// No network is ever used.
#include "platform/ads/ad_format.h"
#include "platform/ads/ad_sim_settings.h"
#include "platform/ads/ads.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
