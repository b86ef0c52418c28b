/*
 * Gives a creature its parts and puts its level on its badge. At creation each reference that
 * content left empty is searched for among the object's children or on the object itself, and the
 * badge calls do nothing if none was found.
 */
#include "game/level/spider_base.h"

namespace game {

void SpiderBase::visitFields(engine::Fields& f) {
    f("_visual", _visual)("_levelCanvas", _levelCanvas)("_collider", _collider)("_animator", _animator);
    f("_level", _level);
}

void SpiderBase::onCreate() {
    // A reference set in content wins over the search.
    if (!_visual) LoadVisual();
    if (!_levelCanvas) LoadUIHandler();
    if (!_animator) LoadAnimator();
    if (!_collider) LoadCollider();
}

void SpiderBase::LoadVisual() {
    const auto& children = transform().children();
    _visual = children.empty() ? nullptr : &children.front()->gameObject();
}

void SpiderBase::LoadUIHandler() { _levelCanvas = gameObject().getComponentInChildren<HealthUIHandler>(true); }

void SpiderBase::LoadAnimator() { _animator = gameObject().getComponentInChildren<engine::Animator>(true); }

void SpiderBase::LoadCollider() { _collider = getComponent<engine::Collider>(); }

void SpiderBase::InitializeCanvas() {
    HealthUIHandler* badge = _levelCanvas.get();
    if (!badge) return;
    badge->CheckDirection();
    // Levels count from 0 but players see them from 1, so value 0 shows as 1.
    badge->SetLevel(static_cast<int>(_level) + 1);
}

void SpiderBase::ShowLevel() {
    if (HealthUIHandler* badge = _levelCanvas.get()) badge->SetLevel(static_cast<int>(_level) + 1);
}

} // namespace game
