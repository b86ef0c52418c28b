#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// Chooses which of the end track's looks is shown, by the saved "Track" key, and offers bindable
/// switches for the end area's characters and structure.
class EndPointUpdater : public engine::Component {
public:
    /// The alternative looks of the end track; the chosen one is activated at creation.
    std::vector<engine::Ref<engine::GameObject>> TrackVisual;
    /// Hidden together by DisableAllCharacter.
    std::vector<engine::Ref<engine::GameObject>> character;
    engine::Ref<engine::GameObject> endPointPrefab;

    /// The saved look ("Track"): 0 the first, 1 the second. Read from the store on every call.
    static int Track();
    static void SetTrack(int value);
    /// The look shown for a saved value among count looks: the value below the last index, else
    /// the second look; kept within the list (-1 when it is empty).
    static int TrackIndex(int track, int count);

    /// Writes 1 to "Track": the next scene shows the second look.
    void UpdateTrack();
    void DisableAllCharacter();
    void DisableEndPoint();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
};

} // namespace game
