/*
 * Turns the scene into marks along the track and answers questions about them. look() must succeed
 * first: it finds the spider, follower and track, and about once a second lets the eyes list
 * objects, which scan() turns into marks sorted by track distance. thingsAhead() then picks the
 * marks in range, values them by their badges as they look now, and records where the spider is.
 * hazardNear() works from that recorded place, so it answers nothing until thingsAhead() has run
 * on the current track.
 */
#include "app/autoplay/track_view.h"

#include "app/autoplay/bonus_track.h"

#include "game/boosters/magnet.h"
#include "game/boosters/speed_booster.h"
#include "game/level/cut_fail.h"
#include "game/level/food.h"
#include "game/level/spider_hurdle.h"
#include "game/player/health_ui_handler.h"
#include "game/player/movement.h"
#include "game/player/spider_controller.h"
#include "game/variants/shooting_target.h"
#include "platform/physics.h"
#include "platform/spline.h"
#include "platform/ui.h"

#include <algorithm>
#include <charconv>

namespace {

// Packs the generation above the index, so two ids that share an index but differ in generation
// count as different objects. The cast comes first so that the shift is done in 64 bits.
std::uint64_t keyOf(const engine::GameObject& object) {
    const engine::HandleId id = object.id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

// The walk starts at the object itself, so the root counts as within itself.
bool isWithin(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Every creature wears a level badge: the number and its colour are what the player goes by.
void creatureBadges(engine::Engine& engine, const engine::GameObject& spider, std::vector<TrackView::Seen>& out) {
    for (game::HealthUIHandler* badge : engine.findObjectsOfType<game::HealthUIHandler>()) {
        engine::GameObject& at = badge->gameObject();
        // The spider's own badge is left out, or the spider would show up as a creature on its own
        // track.
        if (isWithin(at, spider) || !badge->levelTextCount.get()) continue;
        engine::Transform* owner = at.transform().parent();
        if (owner && owner->gameObject().getComponent<game::ShootableTarget>()) continue; // health, not a level
        // The badge's parent stands for the creature, so place, size and activity are read from
        // it; a badge without a parent stands for itself.
        out.push_back({owner ? &owner->gameObject() : &at, 0.0f, badge->levelTextCount.get()});
    }
}

// Food pays coins; hurdles and cutters end the run whatever the spider's level.
template <class Kind>
void thingsOfKind(engine::Engine& engine, float value, std::vector<TrackView::Seen>& out, const char* kind = nullptr) {
    for (Kind* thing : engine.findObjectsOfType<Kind>()) out.push_back({&thing->gameObject(), value, nullptr, kind});
}
void food(engine::Engine& engine, const engine::GameObject&, std::vector<TrackView::Seen>& out) {
    thingsOfKind<game::Food>(engine, TrackView::foodValue, out);
}
// Speed pads and magnets help a run along; a little pull, never worth a risk.
void pickups(engine::Engine& engine, const engine::GameObject&, std::vector<TrackView::Seen>& out) {
    thingsOfKind<game::SpeedBooster>(engine, TrackView::pickupValue, out);
    thingsOfKind<game::Magnet>(engine, TrackView::pickupValue, out);
}
// The kind is what makes hazardNear() consider a mark. It is kept as a bare pointer, so it must
// outlive the marks, as a string literal does.
void hazards(engine::Engine& engine, const engine::GameObject&, std::vector<TrackView::Seen>& out) {
    thingsOfKind<game::SpiderHurdle>(engine, TrackView::hazardValue, out, "hurdle");
    thingsOfKind<game::CutFail>(engine, TrackView::hazardValue, out, "cutter");
}
// A shooting target still standing ends the run on contact, unless it is a human.
void shootingTargets(engine::Engine& engine, const engine::GameObject&, std::vector<TrackView::Seen>& out) {
    for (game::ShootingTarget* target : engine.findObjectsOfType<game::ShootingTarget>())
        if (!target->isHuman) out.push_back({&target->gameObject(), TrackView::hazardValue, nullptr, "target"});
}

// Half the width of the object's collider across the track (right: the track's sideways unit
// vector), and the collider's centre; a thing without one counts as a creature-sized ball.
float halfWidthAcross(const engine::GameObject& object, glm::vec3 right, glm::vec3& centre) {
    // Without a collider, centre is left as the caller set it, so it must hold a usable position
    // beforehand.
    const engine::Collider* collider = object.getComponent<engine::Collider>();
    if (!collider) return 0.9f;
    const engine::Bounds box = collider->worldBounds();
    centre = box.center();
    // Projects the box onto the sideways direction: with right (0.6, 0, 0.8) and size (2, 1, 1)
    // the half width is 0.5 * (1.2 + 0.8) = 1.
    return 0.5f * glm::dot(glm::abs(right), box.size());
}

} // namespace

// Order matters when two eyes report the same object in one scan: the first one's value, badge and
// kind are kept.
TrackView::TrackView() {
    addEye(creatureBadges);
    addEye(food);
    addEye(pickups);
    addEye(hazards);
    addEye(shootingTargets);
}

std::optional<int> TrackView::numberIn(std::string_view text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole text must be used up: "12x" stops early and gives nothing, as do an empty text and
    // a number too large for int.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

bool TrackView::look(engine::Engine& engine) {
    if (!controller_) {
        controller_ = engine.findObjectOfType<game::SpiderController>();
        spider_ = controller_ ? &controller_->gameObject() : nullptr;
    }
    game::SpiderController* controller = controller_.get();
    engine::SplineFollower* follower = controller ? carrierOf(*controller) : nullptr;
    engine::SplineComputer* track = follower ? follower->spline.get() : nullptr;
    if (!track) return false;
    // A new scene or a bonus track: what was seen was measured along another curve.
    if (track != track_.get() || follower != follower_.get()) {
        // Clearing known_ along with marks_ lets objects be measured again on the new curve, and a
        // zero nextScan_ makes the scan below run in this same call.
        follower_ = follower;
        track_ = track;
        marks_.clear();
        known_.clear();
        lastSeenAt_.reset();
        nextScan_ = 0.0;
    }
    if (engine.time().time >= nextScan_) {
        scan(engine);
        nextScan_ = engine.time().time + 1.0;
    }
    return true;
}

void TrackView::scan(engine::Engine& engine) {
    seen_.clear();
    for (const Eye& eye : eyes_) eye(engine, *spider_, seen_);
    const engine::SplineComputer& track = *track_;
    const double length = track.length();
    glm::vec3 unused;
    const float spiderRadius = halfWidthAcross(*spider_, glm::vec3(1, 0, 0), unused);
    bool added = false;
    for (const Seen& s : seen_) {
        // An object is measured once; later scans leave its mark, and the misread decision with
        // it, as they were.
        if (!known_.insert(keyOf(*s.object)).second) continue;
        glm::vec3 at = s.object->transform().position();
        // Projected twice: the first sample gives the sideways direction needed for the width,
        // which also moves the point to the collider's centre; the second places that centre on
        // the track.
        const engine::SplineSample near = track.evaluate(track.project(at));
        const float halfWidth = halfWidthAcross(*s.object, near.right, at);
        const engine::SplineSample sample = track.evaluate(track.project(at));
        // A random number is drawn only for a badged object when the chance is above zero, so
        // unbadged things don't shift the sequence.
        const bool misread = s.badge && misreadChance_ > 0.0f && misreads_.value() < misreadChance_;
        // The reach adds both half widths: a spider of 0.5 and a creature of 0.9 touch at 1.4
        // between centres.
        marks_.push_back({sample.percent * length, glm::dot(at - sample.position, sample.right),
                          spiderRadius + halfWidth, s.value, s.object, s.badge, s.kind, misread});
        added = true;
    }
    // hazardNear() and thingsAhead() search by bisection, which needs this order.
    if (added) std::sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.along < b.along; });
}

SpiderMotion TrackView::motion() const {
    SpiderMotion m;
    const game::SpiderController& controller = *controller_;
    m.x = controller.transform().localPosition().x;
    m.forwardSpeed = follower_ ? follower_->followSpeed : 0.0f;
    if (!controller.spiderBehaviours.empty() && controller.spiderBehaviours[0]) {
        const game::SpiderBehaviour& steering = *controller.spiderBehaviours[0];
        // The limits are distances to either side of from: with from 1, min 3 and max 2 the range
        // is -2 to 3. Without a steering behaviour it stays 0 to 0.
        m.minX = steering.movementRange.from - steering.movementRange.min;
        m.maxX = steering.movementRange.from + steering.movementRange.max;
        // Any other kind of steering leaves the speed at 0, which the planner takes as no sideways
        // slide at all.
        if (const auto* runner = dynamic_cast<const game::Movement*>(&steering)) m.lateralSpeed = runner->moveSpeed;
    }
    return m;
}

std::optional<int> TrackView::spiderLevelShown() const {
    engine::GameObject* spider = spider_.get();
    if (!spider) return std::nullopt;
    // The badge over the spider: the first number shown on it, found once and then followed.
    if (!spiderBadge_) {
        for (engine::Text* text : spider->getComponentsInChildren<engine::Text>(true))
            if (numberIn(text->text)) {
                spiderBadge_ = text;
                break;
            }
    }
    const engine::Text* badge = spiderBadge_.get();
    if (!badge || !badge->gameObject().activeInHierarchy()) return std::nullopt;
    return numberIn(badge->text);
}

float TrackView::valueOf(const Mark& mark, std::optional<int>& mine) const {
    const engine::Text* badge = mark.badge.get();
    if (!badge) return mark.value;
    // Green says "you can eat me", red "too strong"; before a badge is coloured, compare numbers.
    const engine::Color c = badge->color;
    bool eatable = false;
    // Needs one channel clearly above the other: white or yellow has both above 0.5 and falls
    // through to the numbers.
    if (c.g > 0.5f && c.r < 0.5f) eatable = true;
    else if (c.r > 0.5f && c.g < 0.5f) eatable = false;
    else {
        // Kept in the caller's variable, so one pass over the marks reads the spider's badge at
        // most once.
        if (!mine) mine = spiderLevelShown().value_or(1); // the first form until a badge says more
        const std::optional<int> theirs = numberIn(badge->text);
        // Equal levels count as eatable; a badge without a readable number does not.
        eatable = theirs && *theirs <= *mine;
    }
    // The inequality flips the verdict for a misread badge: eatable and misread gives
    // strongerValue.
    return eatable != mark.misread ? eatableValue : strongerValue;
}

const char* TrackView::hazardNear(float within) const {
    if (!lastSeenAt_) return nullptr;
    const auto [here, x] = *lastSeenAt_;
    const char* nearest = nullptr;
    float best = within;
    auto it = std::lower_bound(marks_.begin(), marks_.end(), here - within,
                               [](const Mark& m, double along) { return m.along < along; });
    for (; it != marks_.end() && it->along <= here + within; ++it) {
        if (!it->kind) continue;
        // Sideways gap beyond the reach plus distance along the track: 1.5 aside with reach 1.2,
        // and 1 ahead, makes 1.3.
        const float apart =
            std::max(std::abs(it->lateral - x) - it->reach, 0.0f) + static_cast<float>(std::abs(it->along - here));
        if (apart <= best) nearest = it->kind, best = apart;
    }
    return nearest;
}

void TrackView::thingsAhead(std::vector<TrackThing>& out, float horizon, float behind) const {
    out.clear();
    const engine::SplineFollower* follower = follower_.get();
    const engine::SplineComputer* track = track_.get();
    if (!follower || !track) return;
    // Where the spider itself is along the track: a jump can leave it off its follower's mark.
    const engine::Transform& carrier = follower->transform();
    // Only the part along the carrier's forward direction counts: a follower at 50 with the spider
    // 2 in front of it gives 52.
    const float offset = glm::dot(controller_->transform().position() - carrier.position(), carrier.forward());
    const double here = follower->percent() * track->length() + offset;
    lastSeenAt_ = {here, controller_->transform().localPosition().x};
    auto it = std::lower_bound(marks_.begin(), marks_.end(), here - behind,
                               [](const Mark& m, double along) { return m.along < along; });
    std::optional<int> mine;
    for (; it != marks_.end() && it->along <= here + horizon; ++it) {
        const engine::GameObject* object = it->object.get();
        // The mark itself stays, so an object that becomes active again is reported again.
        if (!object || !object->activeInHierarchy()) continue; // eaten, or gone
        out.push_back({static_cast<float>(it->along - here), it->lateral, valueOf(*it, mine), it->reach});
    }
}

bool TrackView::atTrackEnd() const {
    const engine::SplineFollower* follower = follower_.get();
    return follower && follower->atEnd();
}
