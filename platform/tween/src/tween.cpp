/*
 * A Tween is only an index and a generation, so each call here looks its record up again in the
 * current engine's service. Setters change the record and return the handle for chaining; rewind,
 * restart, complete and kill are passed on to the service. When the tween has ended, or there is
 * no engine or service, calls do nothing and queries answer false.
 */
#include "platform/tween/tween.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_service.h"

#include <algorithm>

namespace engine {

TweenTarget::TweenTarget(const GameObject* target) {
    if (target) object = target->id();
}

TweenTarget::TweenTarget(const Component* target) {
    if (target) component = target->id();
}

TweenTarget::TweenTarget(const Transform* transform) {
    if (transform) object = transform->gameObject().id();
}

// An id that was never set does not count against the target, so an empty target is alive; one
// that was set must still resolve.
bool TweenTarget::alive() const {
    return (object.empty() || resolveObject(object)) && (component.empty() || resolveComponent(component));
}

namespace {
TweenService* service() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->findService<TweenService>() : nullptr;
}
} // namespace

// Setters come through here because the lookup puts a resting loop back in the pass: a new
// callback or a pause may no longer allow it to rest. Queries use peek, which leaves it at rest.
TweenRecord* Tween::record() const {
    TweenService* s = service();
    return s ? s->find(*this) : nullptr;
}

const TweenRecord* Tween::peek() const {
    const TweenService* s = service();
    return s ? s->find(*this) : nullptr;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenRecord* r = record()) r->ease = ease;
    return *this;
}

// Any negative count becomes -1, endless; 0 becomes one pass.
Tween& Tween::setLoops(int count, LoopType type) {
    if (TweenRecord* r = record()) {
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (TweenRecord* r = record()) {
        r->relative = relative;
        // The end is worked out again from the start already read and the value given, so the flag
        // can be switched either way.
        TweenService::resolveEnd(*r);
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (TweenRecord* r = record()) {
        // Once any time has run, the new delay is only stored and first used after a rewind. With
        // a delay of 1 and 0.4 left, the 0.4 still runs out.
        const bool begun = r->elapsed > 0.0f || r->loopsDone > 0 || r->delayLeft < r->delay;
        r->delay = std::max(seconds, 0.0f);
        if (!begun) {
            r->delayLeft = r->delay;
            // False makes advance read the start values again when the delay is over.
            r->startRead = r->delay <= 0.0f;
        }
    }
    return *this;
}

Tween& Tween::setId(std::string id) {
    if (TweenRecord* r = record()) r->id = std::move(id);
    return *this;
}

Tween& Tween::setIntId(int id) {
    if (TweenRecord* r = record()) {
        r->intId = id;
        // A separate flag, as 0 is a valid integer id.
        r->hasIntId = true;
    }
    return *this;
}

Tween& Tween::setUpdateRealTime(bool realTime) {
    if (TweenRecord* r = record()) r->realTime = realTime;
    return *this;
}

Tween& Tween::setLink(TweenTarget link) {
    if (TweenRecord* r = record()) r->link = link;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenRecord* r = record()) r->completed = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (TweenRecord* r = record()) r->updated = std::move(callback);
    return *this;
}

void Tween::pause() {
    if (TweenRecord* r = record()) r->paused = true;
}

void Tween::play() {
    if (TweenRecord* r = record()) r->paused = false;
}

void Tween::rewind() {
    if (TweenService* s = service()) s->rewind(*this);
}

void Tween::restart() {
    if (TweenService* s = service()) s->restart(*this);
}

void Tween::complete() {
    if (TweenService* s = service()) s->complete(*this);
}

void Tween::kill() {
    if (TweenService* s = service()) s->kill(*this);
}

bool Tween::isActive() const {
    const TweenRecord* r = peek();
    // A record can outlive its target until the next pass ends it, so the targets are checked as
    // well.
    return r && r->link.alive() && (r->object.empty() || resolveObject(r->object));
}

bool Tween::isPlaying() const { return isActive() && !peek()->paused && peek()->delayLeft <= 0.0f; }

} // namespace engine
