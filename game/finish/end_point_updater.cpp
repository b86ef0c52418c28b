/*
 * Reads the saved look number when the component is created and turns on one look of the end
 * track; the other methods hide pieces of the end area on request. The look is chosen only then,
 * so a later SetTrack shows from the next creation on.
 */
#include "game/finish/end_point_updater.h"

#include "platform/content.h"
#include "platform/ui.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(EndPointUpdater);
SPIDER_CLICK_ACTION_AS(EndPointUpdater, UpdateTrack, "UpDateTrack");
SPIDER_CLICK_ACTION(EndPointUpdater, DisableAllCharacter);
SPIDER_CLICK_ACTION(EndPointUpdater, DisableEndPoint);

void EndPointUpdater::visitFields(engine::Fields& f) {
    f("TrackVisual", TrackVisual)("character", character)("endPointPrefeb", endPointPrefab);
}

int EndPointUpdater::Track() { return engine::prefs().getInt("Track"); }
void EndPointUpdater::SetTrack(int value) { engine::prefs().setInt("Track", value); }

// A list of one look (or a saved value outside the list) would index past the end: keep to it.
int EndPointUpdater::TrackIndex(int track, int count) {
    if (count <= 0) return -1;
    // With three looks, a saved 0 gives 0, 1 gives 1, and 2 or 5 fall back to 1; with a single
    // look the 1 is clamped to 0.
    return std::clamp(track < count - 1 ? track : 1, 0, count - 1);
}

void EndPointUpdater::onCreate() {
    const int i = TrackIndex(Track(), static_cast<int>(TrackVisual.size()));
    if (i >= 0) TrackVisual[static_cast<std::size_t>(i)]->setActive(true);
}

void EndPointUpdater::UpdateTrack() { SetTrack(1); }

void EndPointUpdater::DisableAllCharacter() {
    for (auto& c : character) c->setActive(false);
}

void EndPointUpdater::DisableEndPoint() { endPointPrefab->setActive(false); }

} // namespace game
