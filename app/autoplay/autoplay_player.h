#pragma once
#include "app/autoplay/finger.h"
#include "app/autoplay/free_play_walker.h"
#include "app/autoplay/gallery_visit.h"
#include "app/autoplay/power_thrower.h"
#include "app/autoplay/run_report.h"
#include "app/autoplay/skill.h"
#include "app/autoplay/steering_planner.h"
#include "app/autoplay/track_view.h"
#include "platform/engine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}
namespace game {
class CurrencyManager;
class UIHandler;
} // namespace game

/// Plays the game as a person would, through the pointer alone: answers the consent form (it
/// makes up its mind once, by its seed) and closes each ad once its close control shows; presses play, steers by
/// holding a drag toward what it can eat and away from what would hurt it, and after the run presses retry, or claims
/// the bonus, or presses next. On the home screen it first buys one upgrade with coins when a coin price shows (the
/// cheapest), printing `buy: TYPE PRICE`. It looks at the screen (which panel and buttons show, badges, the spider's
/// place) and listens to the effect sounds to count what it ate and what hit it; it never changes game state itself.
/// When the spider rests at the end of a track with no finish to end the run, it starts the scene again, as a player
/// would restart the game.
///
/// With free play on, a completed level is followed into free play (the complete panel's switch):
/// it walks the area (FreePlayWalker), prints `freeplay: eaten P bosses B hits H coins C seconds T`
/// and presses the free-play next button.
///
/// Call beforeFrame before each engine step and afterFrame after it. Each run ends when its scene
/// is left, and its report line goes to the print callback then.
class AutoplayPlayer {
public:
    using Print = std::function<void(const std::string& line)>;

    /// Plays `runs` runs; seed varies its reaction times and where it touches the screen.
    AutoplayPlayer(int runs, std::uint32_t seed, Print print, bool freePlay = false);

    /// Plays as a person of that skill: it reacts after the skill's reaction time, sees the
    /// skill's distance ahead, aims with the skill's sideways error and misreads badges at its
    /// rate, all drawn from the seed. Without a skill it plays as a practised player with
    /// reaction times between 0.3 and 0.8 s for the buttons and none at the steering. Call before
    /// the first frame.
    void setSkill(Skill skill);

    /// Looks at the screen and queues the finger's input for the coming frame.
    void beforeFrame(engine::Engine& engine);
    /// Notes what the frame brought: the game state, the sounds heard, the numbers shown.
    void afterFrame(engine::Engine& engine);

    bool finished() const { return reported_ >= runs_; }
    /// Set when play made no progress for too long: one line saying where it stood.
    const std::string& stuck() const { return stuck_; }

    /// Seconds of real time a screen may stand still before play counts as stuck.
    static constexpr double stuckSeconds = 600.0;
    /// How far ahead (in seconds of travel) the player looks when it picks where to steer.
    static constexpr float lookAheadSeconds = 2.5f;

private:
    enum class Phase { NoScreens, Home, Playing, Ended, FreePlay };

    void enterScene(engine::Engine& engine);
    void leaveScene();
    void act(engine::Engine& engine);
    void steer(engine::Engine& engine);
    /// Where a player of the set skill steers now: the target of its last glance once its
    /// reaction time has passed; it glances again each time one takes effect.
    float aim(engine::Engine& engine, const SpiderMotion& motion);
    /// The cause of the failed run that ended this frame, as the player saw it.
    std::string failCause() const;
    /// In front of a shooting level's boss: taps to throw, a reaction time apart. False elsewhere.
    bool fight(engine::Engine& engine);
    void endRun(RunOutcome outcome, double at);
    /// After a completed level: takes the free-play switch, walks, reports, and goes on.
    void roam(engine::Engine& engine);
    void listen(engine::Engine& engine);
    /// Answers the consent form or closes an open ad; true while one stands in front of the game.
    bool answerAds(engine::Engine& engine);
    /// Taps the interactable widget on the active object of that name; false when none shows.
    bool tapIfShown(engine::Engine& engine, const char* name);
    bool tapIfShown(engine::Engine& engine, engine::GameObject* object);
    /// Taps the cheapest upgrade offered for coins; false when none is.
    bool shop(engine::Engine& engine);
    /// Prints the purchase once its button shows the new level.
    void confirmPurchase(engine::Engine& engine);
    int levelShown() const;
    double reaction();

    int runs_;
    bool freePlay_;
    int reported_ = 0;
    Print print_;
    engine::RandomSource random_;
    Finger finger_;
    TrackView view_;
    SteeringPlanner planner_;
    std::vector<TrackThing> things_;

    engine::Ref<game::UIHandler> screens_;
    engine::Ref<game::CurrencyManager> wallet_;
    Phase phase_ = Phase::NoScreens;
    RunReport run_;
    bool outcomeSeen_ = false;
    double startedAt_ = 0.0;
    std::optional<double> restingSince_;
    double nextActionAt_ = 0.0; ///< real seconds; the player waits for its reaction time
    double sceneSeenAt_ = 0.0;  ///< real seconds when the current screen flow appeared
    double lastProgressAt_ = 0.0;
    glm::vec2 anchor_{0.0f};
    std::string stuck_;
    std::string eatClip_, hitClip_, hazardClip_;
    bool hazardHeard_ = false; ///< the hazard sound played this frame
    /// What ended the failed run ("hurdle", "cutter", "target", "creatures" or "other"), printed as
    /// `fail: run I by CAUSE` just before its run line.
    std::string endedBy_;

    std::optional<Skill> skill_;
    struct Glance {
        double at;    ///< real seconds when the player acts on it
        float target; ///< the sideways offset it then steers to
    };
    std::optional<Glance> glance_;
    std::optional<float> aimedAt_; ///< the target the player acts on now; none before its first glance
    std::optional<float> plan_;    ///< the offset its last glance chose, before the aim's error

    struct Purchase {
        std::string type;
        int price = 0;
        engine::Ref<engine::Text> level; ///< the button's level text, which changes when it sells
        std::string levelBefore;
        double at = 0.0;
    };
    std::optional<Purchase> buying_;
    bool shopped_ = false;          ///< one purchase a visit to the home screen
    std::optional<bool> consents_;  ///< the player's answer to the consent form, once decided
    std::optional<double> adTapAt_; ///< real seconds; when the player reacts to the form or ad shown
    FreePlayWalker walker_;
    PowerThrower powers_;
    bool walking_ = false; ///< the free-play walk is under way
    bool walked_ = false;  ///< and has been reported
    GalleryVisit gallery_;
};
