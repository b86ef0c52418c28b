#pragma once
#include "game/ads/bonus_gate_reward.h"
#include "platform/engine.h"
#include "platform/render_settings.h"
#include "platform/spline.h"

#include <string>
#include <vector>

namespace game {

/// One bonus track of the runner scene: where its template is built, how fast it is ridden, and
/// its fog and sky.
struct BonusTrackInfo {
    /// Holder under which the track is built; activated when the track starts.
    engine::Ref<engine::Transform> TrackData;
    /// The track's curve; filled in when the template is built.
    engine::Ref<engine::SplineComputer> trackSpline;
    /// Follow speed on the bonus track (world units per second).
    float speed = 0.0f;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::SkyMaterial skyboxMaterial;
    float fogStartValue = 0.0f;
    float fogEndValue = 300.0f;

    void visitFields(engine::Fields& f);
};

/// Builds and starts the bonus tracks, one per scene in the registry's portalManager slot. The
/// tracks are played in a fixed cycle kept under "PortalLevel": each start takes the next one
/// and counts it. It is also where a bonus-gate ad's reward goes (on the registry's gate).
class PortalManager : public engine::Component, public BonusGateReward {
public:
    /// Path prefix of the bonus track templates; the track number is appended in decimal.
    std::string resourceLocation;
    /// The follower that carries the spider on a bonus track.
    engine::Ref<engine::SplineFollower> bonusFollower;
    /// The spider's transform.
    engine::Ref<engine::Transform> player;
    /// Index of the bonus track in use.
    int levelNo = 0;
    /// A copy of the track record in use.
    BonusTrackInfo currentLevel;
    /// The built track.
    engine::Ref<engine::GameObject> loadedLevel;
    /// All bonus tracks, in cycle order.
    std::vector<BonusTrackInfo> portalLevel;

    /// The track a start uses after `started` earlier starts: the cycle 0, 1, ..., count - 1, 0,
    /// ...; a negative count read from a damaged save starts the cycle again.
    static int ChooseTrack(int started, int count);

    /// Builds the next bonus track, puts the spider on its follower, gives the scene the track's
    /// fog and sky and counts the start. Loads one template.
    void ActiveBounceLevel();
    /// The spider is back on the main track: its follower stands where the bonus track began.
    void LeaveBonusTrack();
    /// True from a bonus track's start until its exit gate.
    bool OnBonusTrack() const { return onBonusTrack_; }

    bool OnMainTrack() const override { return !onBonusTrack_; }
    /// The reward of a gate ad, always for the gate in the registry's bonusLevelGates slot.
    void GateBonusEnter() override;

    void visitFields(engine::Fields& f) override;
    /// Refuses a scene without bonus tracks or with a track that cannot be built.
    void onCreate() override;
    void onDestroy() override;

private:
    /// The first designer error of the set-up, or an empty text; *field names the field to blame.
    std::string FindSetupError(std::string* field) const;
    bool onBonusTrack_ = false;
    double mainTrackPercent_ = 0.0; ///< where the main follower stood at the bonus start
};

} // namespace game
